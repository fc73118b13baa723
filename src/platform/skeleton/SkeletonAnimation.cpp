/*
 * Component that owns a posed Skeleton and the AnimationState that drives it, and offers playback
 * by name. Both are created on first use by Initialize, which Awake and the playback calls share.
 * On each Update, Step advances the state, applies it to the skeleton, recomputes the frames and
 * then moves the trailing ends, feeding them the object's world motion. Notifications from the
 * state are passed on to a list of listeners that are addressed by id.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonLibrary.h"

namespace ink::skel {

REGISTER_COMPONENT(SkeletonAnimation);

namespace {
const std::string kEmpty;
}

// Can be called repeatedly: once the skeleton exists it returns at once, and after a failed lookup
// nothing is stored, so the next call tries again.
bool SkeletonAnimation::Initialize() {
  if (skeleton_) return true;
  auto& lib = SkeletonLibrary::Of(engine());
  auto data = lib.Skeleton(skeletonName);
  if (!data) {
    log::Error("{}: SkeletonAnimation has no skeleton \"{}\"", gameObject()->name(), skeletonName);
    return false;
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  state_->defaultMix = mix;
  Wire();
  skeleton_->UpdateFrames();
  // ChangeSkin calls Initialize itself; that does not recurse because skeleton_ is already set. A
  // missing skin is logged but does not make initialization fail.
  if (!skinName.empty()) ChangeSkin(skinName);
  return true;
}

void SkeletonAnimation::Wire() {
  // Listeners may add or remove listeners: iterate over a snapshot of ids.
  state_->onStart = [this](TrackEntry& e) {
    // Indexes the live list and calls a copy of the function, since a listener that adds another
    // may reallocate listeners_ while it runs. One added this way sits at the end and is reached
    // in the same pass.
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].start) { auto fn = listeners_[i].start; fn(e); }
  };
  state_->onComplete = [this](TrackEntry& e) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].complete) { auto fn = listeners_[i].complete; fn(e); }
  };
  state_->onEvent = [this](TrackEntry& e, const EventData& ev) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i].event) { auto fn = listeners_[i].event; fn(e, ev); }
  };
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::Start() {
  // Fields set after Awake (objects built in code) still take effect.
  if (valid() && !skinName.empty() && skeleton_->skinName() != skinName) ChangeSkin(skinName);
  // Starts the configured animation only if track 0 is still empty, so one set before Start is not
  // replaced.
  if (valid() && !animation.empty() && !Current(0)) Play(animation);
}

bool SkeletonAnimation::IsLooping(const std::string& name) const {
  return std::find(loopNames.begin(), loopNames.end(), name) != loopNames.end();
}

bool SkeletonAnimation::Play(const std::string& name) {
  if (!Initialize()) return false;
  // Asking again for the animation already on track 0 counts as success and does not restart it.
  // PlayAny skips this check and sets it anew.
  if (Current(0) && Current(0)->name() == name) return true;
  return state_->SetAnimation(0, name, IsLooping(name)) != nullptr;
}

bool SkeletonAnimation::PlayAny(const std::string& name) {
  if (!Initialize()) return false;
  return state_->SetAnimation(0, name, IsLooping(name)) != nullptr;
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  return Initialize() ? state_->SetAnimation(track, name, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  return Initialize() ? state_->AddAnimation(track, name, loop, delay) : nullptr;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (state_) state_->ClearTrack(track);
}

// Clears the tracks as well as the pose; otherwise the next Step would apply the running
// animations again.
void SkeletonAnimation::ResetPose() {
  if (!state_) return;
  state_->ClearTracks();
  skeleton_->SetToSetupPose();
}

bool SkeletonAnimation::ChangeSkin(const std::string& name) {
  if (!Initialize()) return false;
  auto skin = SkeletonLibrary::Of(engine()).Skin(name);
  if (!skin) {
    log::Error("{}: no skin \"{}\"; keeping \"{}\"", gameObject()->name(), name, skeleton_->skinName());
    return false;
  }
  skinName = name;
  // The raw pointer has to be taken before the next line moves the shared pointer away.
  state_->skin = skin.get();  // kept alive by the skeleton
  skeleton_->SetSkin(std::move(skin));  // resets to the setup pose
  // The running animation keeps playing from the setup pose on the next step.
  return true;
}

const std::string& SkeletonAnimation::CurrentName(int track) const {
  TrackEntry* e = Current(track);
  return e ? e->name() : kEmpty;
}

TrackEntry* SkeletonAnimation::Current(int track) const { return state_ ? state_->GetCurrent(track) : nullptr; }

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
  return skeleton_ && skeleton_->data().FindAnimation(name);
}

float SkeletonAnimation::AnimationLength(const std::string& name) const {
  const AnimationData* a = skeleton_ ? skeleton_->data().FindAnimation(name) : nullptr;
  return a ? a->length : 0;
}

float SkeletonAnimation::EventTime(const std::string& anim, const std::string& event) const {
  const AnimationData* a = skeleton_ ? skeleton_->data().FindAnimation(anim) : nullptr;
  const EventData* e = a ? a->FindEvent(event) : nullptr;
  // Returns -1 for a missing animation or event, because 0 is a valid event time.
  return e ? e->time : -1.f;
}

int SkeletonAnimation::AddStartListener(EntryFn fn) {
  // The stored id is the value returned below, and the counter only goes up, so removing a
  // listener does not free its id for another.
  listeners_.push_back({nextListener_, std::move(fn), {}, {}});
  return nextListener_++;
}
int SkeletonAnimation::AddCompleteListener(EntryFn fn) {
  listeners_.push_back({nextListener_, {}, std::move(fn), {}});
  return nextListener_++;
}
int SkeletonAnimation::AddEventListener(EventFn fn) {
  listeners_.push_back({nextListener_, {}, {}, std::move(fn)});
  return nextListener_++;
}
void SkeletonAnimation::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SkeletonAnimation::Step(float dt) {
  if (!valid()) return;
  // Copied on each step so that a change to the component's field takes effect at once.
  state_->timeScale = timeScale;
  state_->Update(dt);
  // Listeners run other code from inside the state, so validity is checked again before the
  // skeleton is used.
  if (!valid()) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateFrames();
  // The state gets dt and the scale separately, while the trailing ends need the product: at
  // timeScale 0.5, a 1/60 s step moves them by 1/120 s.
  float scaled = dt * timeScale;
  // While time stands still, lastWorld_ stays put too, so movement made during a pause arrives as
  // one shift on the next running step, where UpdateDynamics caps it.
  if (scaled > 0) {
    Vector2 shift{};
    Vector3 w = transform()->position();
    if (trailFollowsWorld && haveLastWorld_) {
      Vector3 d = w - lastWorld_;
      // World motion expressed in skeleton units (undoing scale and facing).
      Affine2D inv = transform()->LocalToWorld().Inverse();
      // Transforms a direction, not a point: on an object scaled by 2, moving 1 world unit shifts
      // the ends by 0.5, and a mirrored object flips the sign.
      shift = inv.ApplyVector({d.x, d.y});
    }
    // Recorded even when trailFollowsWorld is off, so turning it on later does not produce a jump
    // from an old position.
    lastWorld_ = w;
    haveLastWorld_ = true;
    skeleton_->UpdateDynamics(scaled, shift);
  }
}

void SkeletonAnimation::Update() {
  // The unscaled clock keeps the animation running at normal speed when the engine's game time is
  // slowed or stopped.
  Step(unscaledTime ? engine().time().unscaledDeltaTime : engine().time().deltaTime);
}

}  // namespace ink::skel
