/*
 * Runs coroutines as tasks that the scheduler advances once their wait is over. Each task keeps a
 * stack of frames: awaiting a child sequence pushes it, finishing pops it, and the top frame is
 * the one resumed. The wait awaiters only record a condition in the promise, which Tick later
 * tests. Stopping a task marks it done and destroys its frames, but a task that is executing is
 * left until it suspends. Coroutine frames come from per-thread free lists and finished task
 * objects are reused.
 */
#include "platform/core/Sequence.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink {

namespace detail {
namespace {
constexpr std::size_t kFrameGrain = 64, kFrameClasses = 32;  // pooled up to 2 KiB
// The link is stored inside the freed block itself, so the lists need no memory of their own.
struct FreeFrameNode { FreeFrameNode* next; };
// Per thread, like the engines that run the sequences.
thread_local FreeFrameNode* t_freeFrames[kFrameClasses] = {};
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let AddressSanitizer see every frame's lifetime
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif
}  // namespace

void* AllocFrame(std::size_t size) {
  // Rounds up to a size class: 100 bytes give class 2, a 128-byte block. Any request of the same
  // class can then reuse it.
  const std::size_t c = (size + kFrameGrain - 1) / kFrameGrain;
  if (!kPoolFrames || c >= kFrameClasses) return ::operator new(size);
  if (FreeFrameNode* n = t_freeFrames[c]) {
    t_freeFrames[c] = n->next;
    return n;
  }
  return ::operator new(c * kFrameGrain);
}

void FreeFrame(void* p, std::size_t size) noexcept {
  // Must compute the same class as AllocFrame, or a block would land in a list whose users expect
  // a larger one.
  const std::size_t c = (size + kFrameGrain - 1) / kFrameGrain;
  if (!kPoolFrames || c >= kFrameClasses) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<FreeFrameNode*>(p);
  n->next = t_freeFrames[c];
  t_freeFrames[c] = n;
}
}  // namespace detail

namespace {
void SetWait(Sequence::Handle h, SequenceWait::Kind kind, double until = 0, std::function<bool()> pred = {}) {
  auto& w = h.promise().wait;
  w.kind = kind;
  // Remembers the frame in which the wait began, so Tick can hold most waits back until a later
  // frame.
  w.frameSet = Engine::Get().time().frameCount;
  w.until = until;
  w.predicate = std::move(pred);
}

void LogError(Sequence::Handle h) {
  if (!h.promise().error) return;
  try {
    std::rethrow_exception(h.promise().error);
  } catch (const std::exception& e) {
    log::Error("sequence stopped by an exception: {}", e.what());
  } catch (...) {
    log::Error("sequence stopped by an unknown exception");
  }
}
}  // namespace

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  SequenceTask* task = h.promise().task;
  // Must come before destroy, as the exception lives in the promise. It is logged here and not
  // rethrown into the awaiting parent.
  LogError(h);
  if (!task) return std::noop_coroutine();
  // Taken off the stack before it is destroyed, so DestroyFrames cannot destroy the same frame
  // again.
  if (!task->stack.empty() && task->stack.back() == h) task->stack.pop_back();
  h.destroy();
  // If the task was stopped while this frame ran, the parent must not go on. Control returns to
  // Resume, which destroys the frames still on the stack.
  if (task->done || task->stack.empty()) {
    task->done = true;
    return std::noop_coroutine();
  }
  return task->stack.back();  // the awaiting parent goes on at once
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) {
  // The task's stack takes over the child frame; from here FinalAwaiter or DestroyFrames destroys
  // it.
  Handle child = Release();
  SequenceTask* task = parent.promise().task;
  child.promise().task = task;
  if (task) task->stack.push_back(child);
  // Returning the handle starts the child at once, without waiting for the next Tick.
  return child;
}

void NextFrame::await_suspend(Sequence::Handle h) const { SetWait(h, SequenceWait::Kind::NextFrame); }
void WaitSeconds::await_suspend(Sequence::Handle h) const {
  SetWait(h, SequenceWait::Kind::GameTime, Engine::Get().time().time + seconds);
}
void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
  SetWait(h, SequenceWait::Kind::RealTime, Engine::Get().time().unscaledTime + seconds);
}
void WaitUntil::await_suspend(Sequence::Handle h) const {
  SetWait(h, SequenceWait::Kind::Predicate, 0, predicate);
}
void WaitEndOfFrame::await_suspend(Sequence::Handle h) const { SetWait(h, SequenceWait::Kind::EndOfFrame); }

SequenceScheduler::~SequenceScheduler() { Clear(); }

void SequenceScheduler::Clear() {
  for (auto& t : tasks_) DestroyFrames(*t);
  tasks_.clear();
  spare_.clear();
}

void SequenceScheduler::DestroyFrames(SequenceTask& t) {
  t.done = true;
  // A frame cannot be destroyed while it executes, for instance when a sequence stops itself. The
  // done mark makes Resume come back here afterwards.
  if (t.running) return;  // destroyed once its frame suspends
  while (!t.stack.empty()) {
    auto h = t.stack.back();
    t.stack.pop_back();
    h.destroy();
  }
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence seq) {
  Sequence::Handle h = seq.Release();
  if (!h) return {};
  std::unique_ptr<SequenceTask> task;
  if (!spare_.empty()) {
    task = std::move(spare_.back());
    spare_.pop_back();
    task->done = task->running = false;
    task->stack.clear();
  } else {
    task = std::make_unique<SequenceTask>();
  }
  task->id = nextId_++;
  task->owner = owner;
  task->stack.push_back(h);
  h.promise().task = task.get();
  SequenceTask* raw = task.get();
  // Listed before the first resume, so the body can already be found by Stop or StopAllOf. Resume
  // then runs it up to its first wait before Start returns.
  tasks_.push_back(std::move(task));
  Resume(*raw);
  return SequenceHandle{raw->id};
}

void SequenceScheduler::Resume(SequenceTask& t) {
  t.running = true;
  t.stack.back().resume();
  t.running = false;
  if (t.done) DestroyFrames(t);
}

void SequenceScheduler::Stop(SequenceHandle h) {
  for (auto& t : tasks_)
    if (t->id == h.id && !t->done) DestroyFrames(*t);
}

void SequenceScheduler::StopAllOf(Component* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner && !t->done) DestroyFrames(*t);
}

bool SequenceScheduler::IsRunning(SequenceHandle h) const {
  for (auto& t : tasks_)
    if (t->id == h.id) return !t->done;
  return false;
}

size_t SequenceScheduler::Count() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->done; }));
}

void SequenceScheduler::Tick(int64_t frame, double gameTime, double realTime, bool endOfFrame) {
  constexpr double kEps = 1e-6;
  // Tasks started during this pass are appended beyond n and are not visited; Start has already
  // run them to their first wait.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    // The reference survives growth of tasks_, because the vector holds pointers and the task
    // itself does not move.
    SequenceTask& t = *tasks_[i];
    if (t.done || t.running || t.stack.empty()) continue;
    SequenceWait& w = t.stack.back().promise().wait;
    bool isEnd = w.kind == SequenceWait::Kind::EndOfFrame;
    // Each call serves one group: end-of-frame waits when endOfFrame is set, the others when it is
    // not.
    if (isEnd != endOfFrame) continue;
    bool ready = false;
    switch (w.kind) {
      case SequenceWait::Kind::None: ready = true; break;
      case SequenceWait::Kind::NextFrame: ready = frame > w.frameSet; break;
      // The small margin absorbs rounding in summed frame times: a wait until 2.5 is over at
      // 2.4999995 instead of costing another frame.
      case SequenceWait::Kind::GameTime: ready = frame > w.frameSet && gameTime + kEps >= w.until; break;
      case SequenceWait::Kind::RealTime: ready = frame > w.frameSet && realTime + kEps >= w.until; break;
      case SequenceWait::Kind::Predicate: ready = frame > w.frameSet && (!w.predicate || w.predicate()); break;
      // Uses >= where the others use >, so a wait begun in this frame can end in this same frame.
      case SequenceWait::Kind::EndOfFrame: ready = frame >= w.frameSet; break;
    }
    if (!ready) continue;
    // Cleared before resuming, since the resumed frame may set a new wait, or finish and take w
    // with it.
    w.kind = SequenceWait::Kind::None;
    w.predicate = nullptr;
    Resume(t);
  }
  // Finished tasks go to the spares, in order, keeping the others' order.
  size_t kept = 0;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    // A task still running, as when Tick is called from inside a sequence, stays listed because
    // Resume is still using it.
    if (tasks_[i]->done && !tasks_[i]->running) spare_.push_back(std::move(tasks_[i]));
    else tasks_[kept++] = std::move(tasks_[i]);
  }
  tasks_.resize(kept);
}

}  // namespace ink
