#pragma once
// Tweens: change a value over a duration with an easing curve, after an
// optional delay, then run a completion callback.
//
//   auto& tw = Tweens();
//   tw.Move(tr, {3, 0, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
//   tw.Fade(group, &group->alpha, 0.0f, 0.3f).SetRealTime();   // runs while paused
//   tw.Kill(tr);                                              // stops every tween of tr
//   co_await WaitUntil{[t] { return !t.IsActive(); }};         // a sequence waiting for a tween
//
// Tweens run on game time (scaled, frozen at time scale 0) unless SetRealTime.
// They are advanced once per frame after Update. A tween started during a frame
// first advances in the next one, as sequences do. The start value is read when
// the delay is over.
//
// Memory safety: a tween whose owner (GameObject or Component) is destroyed is
// dropped without running its callback; the engine tells the manager before it
// frees an object, so no tween ever touches freed memory. Transform and
// component helpers set the owner themselves; tweens on plain pointers
// (Float, ColorTo) take SetOwner from the caller when the value lives in an object.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace ink {

class Engine;
class GameObject;
class Component;
class Transform;
class TweenManager;

enum class LoopType : uint8_t { Restart, Yoyo };

// What kind of change a tween makes, so "stop the position tweens" can leave fades running.
enum class TweenGroup : int { Any = -1, Value = 0, Move = 1, Scale = 2, Rotate = 3, Fade = 4, Color = 5 };

namespace tween_detail {
struct Driver {
  virtual ~Driver() = default;
  virtual void Begin() = 0;          // read the start value
  virtual void Apply(float e) = 0;   // e: eased progress, 0 start, 1 end
};
struct Record;
}  // namespace tween_detail

// Handle to one tween. Cheap to copy; harmless after the tween ended (IsActive
// false, setters do nothing). Must not outlive the engine that made it.
class Tween {
 public:
  Tween() = default;
  Tween& SetEase(Ease e);
  Tween& SetDelay(float seconds);
  // loops < 0: forever. Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetRealTime(bool unscaled = true);
  Tween& OnComplete(std::function<void()> fn);
  Tween& SetTarget(const void* key);
  Tween& SetOwner(GameObject* owner);
  Tween& SetOwner(Component* owner);  // also owned by the component's object
  Tween& SetGroup(TweenGroup g);

  bool IsActive() const;
  // Stops it; complete: jump to the end value and run the callback first.
  void Kill(bool complete = false);
  uint64_t id() const { return id_; }

 private:
  friend class TweenManager;
  Tween(TweenManager* m, tween_detail::Record* r, uint64_t id) : mgr_(m), rec_(r), id_(id) {}
  tween_detail::Record* Live() const;
  TweenManager* mgr_ = nullptr;
  tween_detail::Record* rec_ = nullptr;
  uint64_t id_ = 0;
};

class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // --- Values through a getter and a setter (start value read at start).
  Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
  Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
  Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  // From a given start value instead of the current one.
  Tween FromTo(std::function<void(float)> set, float from, float end, float duration);

  // --- Values in place. The pointer is the target; SetOwner when it lives in an object.
  Tween Float(float* value, float end, float duration);
  Tween Vec2(Vector2* value, Vector2 end, float duration);
  Tween Vec3(Vector3* value, Vector3 end, float duration);
  Tween ColorTo(Color* value, Color end, float duration);
  // An alpha owned by a component (canvas group, image): target and owner are the component.
  Tween Fade(Component* owner, float* alpha, float end, float duration);
  Tween Fade(Component* owner, Color* color, float endAlpha, float duration);

  // --- Transforms (target: the Transform, owner: its object).
  Tween Move(Transform* t, Vector3 worldEnd, float duration);
  Tween MoveLocal(Transform* t, Vector3 localEnd, float duration);
  Tween Scale(Transform* t, Vector3 end, float duration);
  Tween Scale(Transform* t, float uniformEnd, float duration);
  Tween Rotate(Transform* t, float worldDegrees, float duration);
  Tween RotateLocal(Transform* t, float localDegrees, float duration);

  // --- Stopping. Return how many tweens were stopped.
  int Kill(const void* target, bool complete = false);
  int Kill(const void* target, TweenGroup group, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  size_t ActiveCount() const;

  // Advances every tween by one frame; the engine calls it after Update.
  void Tick();

 private:
  friend class Tween;
  Tween Add(std::unique_ptr<tween_detail::Driver> d, float duration, const void* target, TweenGroup group);
  void Finish(tween_detail::Record& r, bool runCallback);
  void Complete(tween_detail::Record& r);
  void OnDestroyed(GameObject* go, Component* c);
  void Compact();

  Engine& engine_;
  int hookId_ = 0;
  int listenerId_ = 0;
  uint64_t nextId_ = 1;
  int ticking_ = 0;
  std::vector<std::unique_ptr<tween_detail::Record>> live_;
  std::vector<std::unique_ptr<tween_detail::Record>> spare_;  // reused, so handles never dangle
};

// The current engine's tweens.
TweenManager& Tweens();

}  // namespace ink
