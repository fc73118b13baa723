#pragma once
// One posed instance of a SkeletonData: the local pose of every bone (setup
// pose plus what the animation tracks applied), the skin, the bones' frames in
// skeleton space (x forward, y up, feet at the origin), and the trailing ends
// of scarves, capes and hair tails, which lag behind the motion.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/skeleton/SkeletonData.h"

namespace ink::skel {

// What an animation adds to the setup pose of one bone.
struct BoneDelta {
  float rotation = 0;
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
  float alpha = 1;
};

// A bone's frame in skeleton space after the pose and the skin's proportions.
struct BoneFrame {
  Affine2D m;         // bone space -> skeleton space (x along the bone)
  Vector2 origin;
  Vector2 tip;
  float angle = 0;    // world direction in degrees
  float length = 0;   // after proportions and scale
};

// A trailing end: a short chain of points hanging off an anchor.
struct Chain {
  static constexpr int kMaxPoints = 12;
  int part = -1;        // index into the skin's parts
  int side = 0;         // which of a part's chains (0, 1)
  int points = 0;
  float segment = 0.1f; // rest length of one link
  std::array<Vector2, kMaxPoints> p{};
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  std::shared_ptr<const SkeletonData> sharedData() const { return data_; }

  // Sets the skin (nullptr: plain ink figure) and resets the pose to the setup pose.
  void SetSkin(std::shared_ptr<const SkinData> skin);
  const SkinData* skin() const { return skin_.get(); }
  const std::string& skinName() const;

  // Every bone back to its setup pose; trailing ends hang at rest.
  void SetToSetupPose();

  std::vector<BoneDelta>& deltas() { return deltas_; }
  const std::vector<BoneDelta>& deltas() const { return deltas_; }
  // Recomputes the bone frames from the setup pose, the deltas and the skin.
  void UpdateFrames();
  const std::vector<BoneFrame>& frames() const { return frames_; }
  const BoneFrame* Frame(const std::string& bone) const;
  // Point at fraction `at` along a bone plus an offset in the bone's frame.
  Vector2 BonePoint(int bone, float at, Vector2 offset = {}) const;

  // Advances the trailing ends by dt; `shift` is how far the figure moved in
  // skeleton units since the last step (so ends trail world motion too).
  void UpdateDynamics(float dt, Vector2 shift);
  const std::vector<Chain>& chains() const { return chains_; }
  // Anchor and rest direction of a part's chain in skeleton space.
  void ChainAnchor(const SkinPart& part, int side, Vector2& anchor, Vector2& restDir) const;
  float time() const { return time_; }

 private:
  void BuildChains();
  void SettleChains();

  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<const SkinData> skin_;
  std::vector<BoneDelta> deltas_;
  std::vector<BoneFrame> frames_;
  std::vector<Chain> chains_;
  float time_ = 0;
};

// Part types whose ends trail; returns how many chains the part has (0: none).
int ChainCountFor(const std::string& partType);

}  // namespace ink::skel
