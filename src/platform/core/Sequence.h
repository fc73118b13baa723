#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Intro() { co_await WaitSeconds{0.5f}; Show(); co_await NextFrame{}; }
//   StartSequence(Intro());
//
// A sequence runs at once up to its first wait, then is resumed by the engine
// after the frame's Update pass. It stops when its owner is disabled or destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace ink {

class Component;
class SequenceScheduler;

struct SequenceWait {
  enum class Kind : uint8_t { None, NextFrame, GameTime, RealTime, Predicate, EndOfFrame };
  Kind kind = Kind::None;
  int64_t frameSet = 0;  // frame in which the wait began: never resumed in that frame
  double until = 0.0;
  std::function<bool()> predicate;
};

struct SequenceTask;

namespace detail {
// Coroutine frames come and go many times a second in a fight: freed frames
// are kept by size and handed out again instead of going back to the heap.
void* AllocFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size) noexcept;
}  // namespace detail

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    static void* operator new(std::size_t size) { return detail::AllocFrame(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::FreeFrame(p, size); }
    SequenceWait wait;
    SequenceTask* task = nullptr;
    std::exception_ptr error;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) { Reset(); h_ = o.h_; o.h_ = nullptr; }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle Release() { Handle h = h_; h_ = nullptr; return h; }

  // Awaiting another sequence runs it to completion inside this one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void Reset() { if (h_) { h_.destroy(); h_ = nullptr; } }
  Handle h_;
};

// One started sequence: a stack of coroutine frames (outermost first).
struct SequenceTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::vector<Sequence::Handle> stack;
  bool done = false;
  bool running = false;
};

struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Awaitables.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitSeconds {  // game time: frozen while the time scale is 0
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {  // unscaled time
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {  // after LateUpdate of this frame
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

class SequenceScheduler {
 public:
  ~SequenceScheduler();
  SequenceHandle Start(Component* owner, Sequence seq);
  void Stop(SequenceHandle h);
  void StopAllOf(Component* owner);
  bool IsRunning(SequenceHandle h) const;
  // Resumes every sequence whose wait is over. endOfFrame picks the EndOfFrame waits.
  void Tick(int64_t frame, double gameTime, double realTime, bool endOfFrame);
  size_t Count() const;
  void Clear();

 private:
  void Resume(SequenceTask& t);
  static void DestroyFrames(SequenceTask& t);
  std::vector<std::unique_ptr<SequenceTask>> tasks_;
  std::vector<std::unique_ptr<SequenceTask>> spare_;  // finished tasks, reused by Start
  uint64_t nextId_ = 1;
};

}  // namespace ink
