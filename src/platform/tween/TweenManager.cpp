/*
 * Runs tweens as heap records in live_, which Tick advances once per frame from an engine hook.
 * Each record holds a driver that reads the start value and writes the mixed one, while the Tween
 * handle finds its record by pointer and id. Stopping or finishing a tween only marks its record
 * done; Compact later moves it to spare_, where Add picks it up again. User callbacks may add,
 * kill or destroy things in the middle of a loop, so ticking_ counts the nested loops and Compact
 * runs only when it is back at zero.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ink {
namespace tween_detail {

// The state of one tween. Records are reused but not freed while the manager lives, so a handle
// can still read the id of a record whose tween is long over.
struct Record {
  uint64_t id = 0;
  std::unique_ptr<Driver> driver;
  // Only compared, never dereferenced, so any address can serve as a key. The owner pointers below
  // are different: OwnerGone reads through them.
  const void* target = nullptr;
  TweenGroup group = TweenGroup::Value;
  GameObject* ownerObject = nullptr;
  Component* ownerComponent = nullptr;
  float duration = 0;
  double delayLeft = 0;
  double elapsed = 0;
  Ease ease = Ease::Linear;
  // Negative means forever. SetLoops turns 0 into 1, so 0 is not stored.
  int loops = 1;
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool started = false;
  bool done = false;
  int64_t createdFrame = 0;
  std::function<void()> onComplete;
};

namespace {
// a*(1-e) + b*e is exact at both ends, so a finished tween lands on its end value.
inline float Mix(float a, float b, float e) { return a * (1 - e) + b * e; }
inline Vector2 Mix(Vector2 a, Vector2 b, float e) { return {Mix(a.x, b.x, e), Mix(a.y, b.y, e)}; }
inline Vector3 Mix(Vector3 a, Vector3 b, float e) { return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)}; }
inline Color Mix(Color a, Color b, float e) {
  return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}

template <class T> struct ValueDriver final : Driver {
  std::function<T()> get;
  std::function<void(T)> set;
  T from{}, to{};
  bool hasFrom = false;
  // Runs when the delay is over, so a tween queued behind another starts from the value that one
  // left. FromTo sets hasFrom to keep its own start.
  void Begin() override {
    if (!hasFrom && get) from = get();
  }
  void Apply(float e) override {
    // e may leave [0, 1] on curves that overshoot: from 0 to 10 with e = 1.1 sets 11. Setters must
    // accept such values.
    if (set) set(Mix(from, to, e));
  }
};

template <class T>
std::unique_ptr<Driver> MakeDriver(std::function<T()> get, std::function<void(T)> set, T end) {
  auto d = std::make_unique<ValueDriver<T>>();
  d->get = std::move(get);
  d->set = std::move(set);
  d->to = end;
  return d;
}

// Tolerance in seconds for sums of frame times that miss a limit by rounding.
constexpr double kEps = 1e-6;
}  // namespace
}  // namespace tween_detail

using tween_detail::Record;

// ---------------------------------------------------------------- handle

Record* Tween::Live() const { return (rec_ && id_ != 0 && rec_->id == id_ && !rec_->done) ? rec_ : nullptr; }

Tween& Tween::SetEase(Ease e) {
  if (auto* r = Live()) r->ease = e;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Has no effect once the start value was read, since the delay is over by then.
  if (auto* r = Live(); r && !r->started) r->delayLeft = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* r = Live()) {
    r->loops = loops == 0 ? 1 : loops;
    r->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRealTime(bool unscaled) {
  if (auto* r = Live()) r->realTime = unscaled;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* r = Live()) r->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::SetTarget(const void* key) {
  if (auto* r = Live()) r->target = key;
  return *this;
}
Tween& Tween::SetOwner(GameObject* owner) {
  if (auto* r = Live()) r->ownerObject = owner;
  return *this;
}
Tween& Tween::SetOwner(Component* owner) {
  if (auto* r = Live()) {
    r->ownerComponent = owner;
    // Storing the object as well lets the tween be dropped when either the component or its whole
    // object goes.
    r->ownerObject = owner ? owner->gameObject() : nullptr;
  }
  return *this;
}
Tween& Tween::SetGroup(TweenGroup g) {
  if (auto* r = Live()) r->group = g;
  return *this;
}
bool Tween::IsActive() const { return Live() != nullptr; }
void Tween::Kill(bool complete) {
  Record* r = Live();
  if (!r) return;
  // Complete can run a callback that kills other tweens. The raised count stops a nested Compact
  // from recycling r while it is still in use here.
  ++mgr_->ticking_;
  if (complete) mgr_->Complete(*r);
  else r->done = true;
  if (--mgr_->ticking_ == 0) mgr_->Compact();
}

// ---------------------------------------------------------------- manager

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  hookId_ = engine_.AddHook(FramePhase::PostUpdate, [this] { Tick(); });
  listenerId_ = engine_.AddDestroyListener([this](GameObject* go, Component* c) { OnDestroyed(go, c); });
}

// Both registered lambdas capture this, so they must be gone before the manager is.
TweenManager::~TweenManager() {
  engine_.RemoveHook(hookId_);
  engine_.RemoveDestroyListener(listenerId_);
}

Tween TweenManager::Add(std::unique_ptr<tween_detail::Driver> d, float duration, const void* target,
                        TweenGroup group) {
  std::unique_ptr<Record> rec;
  if (!spare_.empty()) {
    rec = std::move(spare_.back());
    spare_.pop_back();
  } else {
    rec = std::make_unique<Record>();
  }
  *rec = Record{};
  // A new id on a reused record is what turns old handles inactive. Counting starts at 1 because 0
  // marks a parked record and an empty handle.
  rec->id = nextId_++;
  rec->driver = std::move(d);
  rec->duration = std::max(0.0f, duration);
  rec->target = target;
  rec->group = group;
  rec->createdFrame = engine_.time().frameCount;
  Record* raw = rec.get();
  live_.push_back(std::move(rec));
  return Tween(this, raw, raw->id);
}

// These overloads set no target, so Kill by target cannot find the tween until SetTarget is
// called; its handle and KillAll still work.
Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return Add(tween_detail::MakeDriver<float>(std::move(get), std::move(set), end), duration, nullptr, TweenGroup::Value);
}
Tween TweenManager::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
  return Add(tween_detail::MakeDriver<Vector2>(std::move(get), std::move(set), end), duration, nullptr,
             TweenGroup::Value);
}
Tween TweenManager::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
  return Add(tween_detail::MakeDriver<Vector3>(std::move(get), std::move(set), end), duration, nullptr,
             TweenGroup::Value);
}
Tween TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return Add(tween_detail::MakeDriver<Color>(std::move(get), std::move(set), end), duration, nullptr,
             TweenGroup::Color);
}
// Builds the driver by hand: there is no getter, and hasFrom makes Begin leave the given start
// alone.
Tween TweenManager::FromTo(std::function<void(float)> set, float from, float end, float duration) {
  auto d = std::make_unique<tween_detail::ValueDriver<float>>();
  d->set = std::move(set);
  d->from = from;
  d->hasFrom = true;
  d->to = end;
  return Add(std::move(d), duration, nullptr, TweenGroup::Value);
}

Tween TweenManager::Float(float* v, float end, float duration) {
  return Add(tween_detail::MakeDriver<float>([v] { return *v; }, [v](float x) { *v = x; }, end), duration, v,
             TweenGroup::Value);
}
Tween TweenManager::Vec2(Vector2* v, Vector2 end, float duration) {
  return Add(tween_detail::MakeDriver<Vector2>([v] { return *v; }, [v](Vector2 x) { *v = x; }, end), duration, v,
             TweenGroup::Value);
}
Tween TweenManager::Vec3(Vector3* v, Vector3 end, float duration) {
  return Add(tween_detail::MakeDriver<Vector3>([v] { return *v; }, [v](Vector3 x) { *v = x; }, end), duration, v,
             TweenGroup::Value);
}
Tween TweenManager::ColorTo(Color* v, Color end, float duration) {
  return Add(tween_detail::MakeDriver<Color>([v] { return *v; }, [v](Color x) { *v = x; }, end), duration, v,
             TweenGroup::Color);
}
Tween TweenManager::Fade(Component* owner, float* alpha, float end, float duration) {
  // Float registers the alpha pointer as the target, so the chain replaces it with the component
  // and moves the tween to the Fade group.
  return Float(alpha, end, duration).SetTarget(owner).SetOwner(owner).SetGroup(TweenGroup::Fade);
}
Tween TweenManager::Fade(Component* owner, Color* color, float endAlpha, float duration) {
  // Only the alpha channel is read and written, so a tween of the other channels can be combined
  // with it through its own setter.
  return Add(tween_detail::MakeDriver<float>([color] { return color->a; }, [color](float a) { color->a = a; },
                                             endAlpha),
             duration, owner, TweenGroup::Fade)
      .SetOwner(owner);
}

Tween TweenManager::Move(Transform* t, Vector3 end, float duration) {
  return Add(tween_detail::MakeDriver<Vector3>([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); },
                                               end),
             duration, t, TweenGroup::Move)
      .SetOwner(t->gameObject());
}
Tween TweenManager::MoveLocal(Transform* t, Vector3 end, float duration) {
  return Add(tween_detail::MakeDriver<Vector3>([t] { return t->localPosition(); },
                                               [t](Vector3 p) { t->SetLocalPosition(p); }, end),
             duration, t, TweenGroup::Move)
      .SetOwner(t->gameObject());
}
Tween TweenManager::Scale(Transform* t, Vector3 end, float duration) {
  return Add(tween_detail::MakeDriver<Vector3>([t] { return t->localScale(); },
                                               [t](Vector3 s) { t->SetLocalScale(s); }, end),
             duration, t, TweenGroup::Scale)
      .SetOwner(t->gameObject());
}
Tween TweenManager::Scale(Transform* t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }
// The angle is mixed as a plain number, without looking for the shorter turn: from 350 to 10 the
// halfway value is 180.
Tween TweenManager::Rotate(Transform* t, float end, float duration) {
  return Add(tween_detail::MakeDriver<float>([t] { return t->rotation(); }, [t](float r) { t->SetRotation(r); }, end),
             duration, t, TweenGroup::Rotate)
      .SetOwner(t->gameObject());
}
Tween TweenManager::RotateLocal(Transform* t, float end, float duration) {
  return Add(tween_detail::MakeDriver<float>([t] { return t->localRotation(); },
                                             [t](float r) { t->SetLocalRotation(r); }, end),
             duration, t, TweenGroup::Rotate)
      .SetOwner(t->gameObject());
}

void TweenManager::Finish(Record& r, bool runCallback) {
  r.done = true;
  if (!runCallback || !r.onComplete) return;
  auto cb = std::move(r.onComplete);
  r.onComplete = nullptr;
  cb();
}

void TweenManager::Complete(Record& r) {
  if (r.done) return;
  // A tween killed during its delay has not read its start value yet. A yoyo with 2 loops ends on
  // that value, so it must be read before Apply(0).
  if (!r.started) {
    r.started = true;
    r.driver->Begin();
  }
  // A yoyo with an even number of loops ends where it began.
  bool backAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
  r.driver->Apply(backAtStart ? 0.0f : 1.0f);
  Finish(r, true);
}

static bool OwnerGone(const Record& r) {
  // Reads through raw pointers, which relies on OnDestroyed having dropped the tweens of an object
  // before its memory is freed.
  return (r.ownerObject && r.ownerObject->destroyed()) || (r.ownerComponent && r.ownerComponent->destroyed());
}

void TweenManager::Tick() {
  ++ticking_;
  const Time& time = engine_.time();
  const int64_t frame = time.frameCount;
  const size_t n = live_.size();  // tweens added by callbacks wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // The reference stays valid when a callback adds tweens and live_ grows, because the vector
    // holds pointers to the records.
    Record& r = *live_[i];
    if (r.done) continue;
    if (OwnerGone(r)) {
      Finish(r, false);
      continue;
    }
    // The size taken above leaves out tweens added during this loop; this check holds back those
    // created earlier in the same frame.
    if (r.createdFrame >= frame) continue;
    double dt = r.realTime ? time.unscaledDeltaTime : time.deltaTime;
    if (r.delayLeft > 0) {
      r.delayLeft -= dt;
      if (r.delayLeft > tween_detail::kEps) continue;
      // Time beyond the delay counts toward the tween: with 0.010 left and a frame of 0.016, the
      // tween starts 0.006 in.
      dt = -r.delayLeft > tween_detail::kEps ? -r.delayLeft : 0.0;  // rounding dust is no time
      r.delayLeft = 0;
    }
    if (!r.started) {
      r.started = true;
      r.driver->Begin();
    }
    r.elapsed += dt;
    // Without the tolerance, an elapsed time of 0.3999995 would miss a duration of 0.4 and cost
    // one more frame.
    if (r.duration <= 0 || r.elapsed + tween_detail::kEps >= r.duration) {
      ++r.loopsDone;
      // A negative loop count fails the first test, so such a tween goes on until it is killed or
      // its owner is destroyed.
      if (r.loops > 0 && r.loopsDone >= r.loops) {
        Complete(r);
        continue;
      }
      double rest = r.elapsed - r.duration;
      r.elapsed = rest > tween_detail::kEps ? rest : 0.0;
    }
    float lin = r.duration > 0 ? static_cast<float>(r.elapsed / r.duration) : 1.0f;
    // After an odd number of finished loops a yoyo runs back along the same curve: lin = 0.25 is
    // evaluated at 0.75.
    bool backwards = r.loopType == LoopType::Yoyo && (r.loopsDone % 2 == 1);
    r.driver->Apply(Evaluate(r.ease, backwards ? 1 - lin : lin));
  }
  if (--ticking_ == 0) Compact();
}

int TweenManager::Kill(const void* target, TweenGroup group, bool complete) {
  // Tweens without a target store null, so a null key would otherwise stop all of them.
  if (!target) return 0;
  int count = 0;
  ++ticking_;
  for (size_t i = 0; i < live_.size(); ++i) {
    Record& r = *live_[i];
    if (r.done || r.target != target || (group != TweenGroup::Any && r.group != group)) continue;
    ++count;
    if (complete) Complete(r);
    else r.done = true;
  }
  if (--ticking_ == 0) Compact();
  return count;
}

int TweenManager::Kill(const void* target, bool complete) { return Kill(target, TweenGroup::Any, complete); }

int TweenManager::KillAll(bool complete) {
  int count = 0;
  ++ticking_;
  for (size_t i = 0; i < live_.size(); ++i) {
    Record& r = *live_[i];
    if (r.done) continue;
    ++count;
    if (complete) Complete(r);
    else r.done = true;
  }
  if (--ticking_ == 0) Compact();
  return count;
}

bool TweenManager::IsTweening(const void* target) const {
  // Done records can still be in live_ while a loop is running, so they have to be filtered out
  // here and in ActiveCount.
  return std::any_of(live_.begin(), live_.end(), [&](auto& r) { return !r->done && r->target == target; });
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](auto& r) { return !r->done; }));
}

// c is null when the whole object goes. Matching looks at owner and target alike, so a tween aimed
// at the object or its transform is dropped even if no owner was set.
void TweenManager::OnDestroyed(GameObject* go, Component* c) {
  for (auto& p : live_) {
    Record& r = *p;
    if (r.done) continue;
    bool gone;
    if (c) {
      gone = r.ownerComponent == c || r.target == c;
    } else {
      gone = r.ownerObject == go || r.target == go || r.target == go->transform();
      // A tween with no owner object may still target one of the object's components, which only a
      // search through them can show.
      if (!gone && !r.ownerObject && r.target)
        for (auto& comp : go->components())
          if (comp.get() == r.target) { gone = true; break; }
    }
    if (gone) {
      r.done = true;
      r.onComplete = nullptr;  // its captures may point into the object
      r.driver.reset();
    }
  }
  // When a tween callback caused the destruction, the loop that is still running compacts at its
  // end.
  if (ticking_ == 0) Compact();
}

void TweenManager::Compact() {
  // In place, keeping order; finished records are parked for reuse (no allocation
  // once the spare list has grown to the busiest moment).
  size_t keep = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (!live_[i]->done) {
      // Each live record is swapped down into the first finished slot: A x B y C becomes A B C y
      // x, with the live ones still in their order.
      if (keep != i) std::swap(live_[keep], live_[i]);
      ++keep;
      continue;
    }
  }
  for (size_t i = keep; i < live_.size(); ++i) {
    // Clearing the id makes remaining handles inactive, and dropping the driver and callback
    // releases what they captured now, not at the next reuse.
    live_[i]->id = 0;
    live_[i]->driver.reset();
    live_[i]->onComplete = nullptr;
    spare_.push_back(std::move(live_[i]));
  }
  live_.resize(keep);
}

TweenManager& Tweens() { return Engine::Get().Service<TweenManager>(); }

}  // namespace ink
