#pragma once
// Draws a posed stick figure: tapered ink strokes with round joints, a round
// head with its hair shape, outfit pieces and trailing ends, dark ink with a
// coloured rim light. Drawn through the node's world transform, so a negative
// x scale mirrors the figure (facing left).
//
// Bone roles come from the shared fighter bone names: root, hip, chest, head,
// uarm_f/farm_f/thigh_f/shin_f (front limbs), uarm_b/farm_b/thigh_b/shin_b (back).
//
// Skin part types: hair "spikes", "tall_spikes", "swept", "crest", "mane", "crop",
// "hood", "top_knot", "bald", "horns", "crown", "tail", "twin_tails"; outfit "scarf",
// "headband", "belt", "sash", "coat_tail", "cape", "robe", "gloves", "wraps", "boots",
// "shoulder_pads", "mask", "claws", "wings", "tail_beast"; light "eyes", "halo", "sparks".
#include <array>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Drawable.h"
#include "platform/skeleton/Skeleton.h"

namespace ink::skel {

class SkeletonAnimation;

struct DrawStyle {
  float alpha = 1;
  bool drawAura = true;
  Color tint = Color::White();  // multiplies ink and rim (e.g. a hit flash uses white rim)
};

// Draws in the canvas' current transform, in skeleton units, scaled about the
// feet by the skin's `scale`.
void DrawSkeleton(gfx::Canvas& canvas, const Skeleton& skeleton, const DrawStyle& style = {});
// The skin's figure scale (1 without a skin): skeleton units -> drawn units.
float FigureScale(const Skeleton& skeleton);

// A recorded pose for afterimages: the body's strokes in world space.
struct PoseSnapshot {
  static constexpr int kMaxSegments = 16;
  struct Seg { Vector2 a, b; float wa, wb; };
  std::array<Seg, kMaxSegments> segs{};
  int count = 0;
  Vector2 head;
  float headRadius = 0;
  float age = 0;
};
// Captures the pose through `toWorld` (skeleton space -> world).
void CapturePose(const Skeleton& skeleton, const Affine2D& toWorld, PoseSnapshot& out);
void DrawSnapshot(gfx::Canvas& canvas, const PoseSnapshot& s, Color color, float alpha);

class SkeletonRenderer : public gfx::Drawable {
 public:
  DrawStyle style;
  // "ui": true draws in the UI pass (hero models in menus: scale the node to ~100 reference units per unit).
  void Reflect(FieldVisitor& v) override {
    bool ui = pass == gfx::DrawPass::UI;
    v("sortingOrder", sortingOrder, FieldOpt::Optional)("alpha", style.alpha, FieldOpt::Optional)
     ("drawAura", style.drawAura, FieldOpt::Optional)("ui", ui, FieldOpt::Optional);
    pass = ui ? gfx::DrawPass::UI : gfx::DrawPass::World;
  }
  void Awake() override;
  void Draw(gfx::Canvas& canvas) override;

 private:
  SkeletonAnimation* anim_ = nullptr;
};

// Afterimages: while `ghosting`, records the pose every `interval` seconds of game
// time and draws the recorded poses fading out over `fadeTime` in `color`
// (additive), behind the figure.
class SkeletonGhost : public gfx::Drawable {
 public:
  static constexpr int kMaxGhosts = 12;
  bool ghosting = false;
  Color color = Color::FromHex(0x7FD4FF);
  float interval = 0.045f;
  float fadeTime = 0.28f;
  float startAlpha = 0.55f;
  void Reflect(FieldVisitor& v) override {
    v("sortingOrder", sortingOrder, FieldOpt::Optional)("color", color, FieldOpt::Optional)
     ("interval", interval, FieldOpt::Optional)("fadeTime", fadeTime, FieldOpt::Optional)
     ("startAlpha", startAlpha, FieldOpt::Optional);
  }
  void Run(Color c) { color = c; ghosting = true; }
  void Run() { ghosting = true; }
  void Stop() { ghosting = false; }  // recorded ghosts keep fading out
  void Clear() { count_ = 0; }
  int liveGhosts() const { return count_; }

  void Awake() override;
  void LateUpdate() override;
  // Advances by dt of game time (LateUpdate uses the engine's scaled frame time).
  void Step(float dt);
  void Draw(gfx::Canvas& canvas) override;

 private:
  SkeletonAnimation* anim_ = nullptr;
  std::array<PoseSnapshot, kMaxGhosts> ghosts_{};
  int count_ = 0;
  float sinceLast_ = 1e9f;
};

}  // namespace ink::skel
