#pragma once
// Stick-figure skeleton runtime: the component game code talks to.
//
// Setup (template or code): a node with SkeletonAnimation {"skeleton": "fighter",
// "skin": "hero_kestrel_0", "animation": "idle_3_1"} and, to be seen, a
// SkeletonRenderer (and a SkeletonGhost for afterimages) on the same node.
// Skeleton units: a fighter stands about 2.4 units tall with its feet at the
// node's origin, facing +x; scale the node (e.g. 15) to world size and give it a
// negative x scale to face left.
//
// API used by the battle code (all on track 0 unless a track is given):
//   Play(name)            plays name unless it is already the current animation (no restart)
//   PlayAny(name)         plays name from its start even when it is already playing
//                         (both loop only names listed in `loopNames`, default {"idle_3_1"})
//   SetAnimation(track, name, loop), AddAnimation(track, name, loop, delay)   play now / queue
//   ClearTrack(track), ResetPose()   stop a track / clear all tracks and return to the setup pose
//   ChangeSkin(name)      switch skin and reset the pose to the setup pose
//   CurrentName(track), Current(track), HasAnimation(name), AnimationLength(name), EventTime(anim, event)
//   AddStartListener / AddCompleteListener / AddEventListener(fn) -> id, RemoveListener(id)
//   timeScale (own speed, 0 freezes), state(), skeleton()
// Time: advances in Update by the engine's scaled frame time (global time scale
// 0.3 slows it, 0 freezes it), also headless; event rules are in AnimationState.h.
// The pose (bone frames, hair and cloth) is made when skeleton() is asked for it,
// so a run that draws nothing never poses: headless fights only keep time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace ink::skel {

class SkeletonAnimation : public Component {
 public:
  // Template fields.
  std::string skeletonName = "fighter";
  std::string skinName;
  std::string animation;            // played looping (if listed in loopNames) on start
  std::vector<std::string> loopNames{"idle_3_1"};
  float timeScale = 1;
  float mix = 0.06f;                // crossfade between animations, seconds
  bool trailFollowsWorld = true;    // trailing ends lag behind the node's world motion too
  bool unscaledTime = false;        // menus: run on real frame time, ignoring slow motion and pause

  void Reflect(FieldVisitor& v) override {
    v("skeleton", skeletonName, FieldOpt::Optional)("skin", skinName, FieldOpt::Optional)
     ("animation", animation, FieldOpt::Optional)("loopNames", loopNames, FieldOpt::Optional)
     ("timeScale", timeScale, FieldOpt::Optional)("mix", mix, FieldOpt::Optional)
     ("trailFollowsWorld", trailFollowsWorld, FieldOpt::Optional)("unscaledTime", unscaledTime, FieldOpt::Optional);
  }

  // Loads the skeleton now (Awake does it too); false when it is missing or broken.
  bool Initialize();
  bool valid() const { return skeleton_ != nullptr; }

  bool Play(const std::string& name);
  bool PlayAny(const std::string& name);
  bool IsLooping(const std::string& name) const;
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ResetPose();
  bool ChangeSkin(const std::string& name);

  const std::string& CurrentName(int track = 0) const;
  TrackEntry* Current(int track = 0) const;
  bool HasAnimation(const std::string& name) const;
  float AnimationLength(const std::string& name) const;  // 0 when unknown
  float EventTime(const std::string& anim, const std::string& event) const;  // -1 when absent

  using EntryFn = std::function<void(TrackEntry&)>;
  using EventFn = std::function<void(TrackEntry&, const EventData&)>;
  int AddStartListener(EntryFn fn);
  int AddCompleteListener(EntryFn fn);
  int AddEventListener(EventFn fn);
  void RemoveListener(int id);

  AnimationState* state() { return state_.get(); }
  // The skeleton, posed for the current animation time (posed now if it is not).
  Skeleton* skeleton() {
    Pose();
    return skeleton_.get();
  }

  // Advances by dt seconds (before timeScale), firing events; Update calls it.
  void Step(float dt);
  // Brings the pose and the trailing ends up to the animation time; skeleton() calls it.
  void Pose();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Wire();
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  struct Listener { int id; EntryFn start, complete; EventFn event; };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
  Vector3 lastWorld_{};
  bool haveLastWorld_ = false;
  bool posed_ = false;
  // Time the trailing ends have yet to move by, and in how many steps.
  float pendingDynamics_ = 0;
  int pendingSteps_ = 0;
};

}  // namespace ink::skel
