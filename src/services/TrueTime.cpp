/*
 * Seeds a clock from the device once, then moves it forward by frame deltas and drives the
 * scheduled tasks from it. Start sets the time, installs a frame hook and releases the callbacks
 * queued in onGetTime; the hook then feeds Tick, which advances the time, drops unscheduled tasks,
 * updates the others and counts online seconds. Tasks handed in before the start or during a walk
 * are parked and go through Register later.
 */
#include "services/TrueTime.h"

#include <algorithm>

#include "economy/ScheduledTask.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/util/DeviceClock.h"

namespace ink {

TrueTime::TrueTime(Engine& engine) : engine_(engine), settings_(engine.Service<SettingsService>()) {}

TrueTime::~TrueTime() {
  // Without a hook the clock never started and never read the stored seconds, so saving here would
  // overwrite them with 0.
  if (hook_) {
    engine_.RemoveHook(hook_);
    StoreOnlineSeconds();
  }
}

TrueTime& TrueTime::main() { return Engine::Get().Service<TrueTime>(); }
TrueTime& TrueTime::Of(Engine& engine) { return engine.Service<TrueTime>(); }

DateTime TrueTime::Now() const {
  if (now) return *now;
  log::Error("{}", kUnknownMessage);
  return DeviceClock::Of(engine_).LocalNow();
}

void TrueTime::Start() {
  if (hook_) return;
  time_get_online_reward = settings_.store().GetInt(kOnlineRewardKey, 0);
  DeviceClock& device = DeviceClock::Of(engine_);
  timeZone = device.ZoneOffset();
  now = device.LocalNow();
  if (device.offset().count() != 0)
    log::Info("game clock starts at {} (moved by {} s)", now->ToString(),
              std::chrono::duration_cast<std::chrono::seconds>(device.offset()).count());
  // Frame time is summed from the engine's unscaled time, so sixty frames make exactly one second.
  startUnscaled_ = engine_.time().unscaledTime;
  counted_ = TimeSpan{0};
  hook_ = engine_.AddHook(FramePhase::EarlyUpdate, [this] {
    const Time& t = engine_.time();
    // Each delta is the difference between two running totals, so the rounding of single frames
    // does not add up over a long run.
    const TimeSpan elapsed = SecondsSpan(t.unscaledTime - startUnscaled_);
    const TimeSpan delta = elapsed - counted_;
    counted_ = elapsed;
    Tick(delta, t.deltaTime);
  });
  std::vector<std::function<void(DateTime)>> waiting;
  // The queue is emptied before it runs, so a callback may add to onGetTime without disturbing
  // this loop. Parked Schedule calls now find the time set and register their tasks.
  waiting.swap(onGetTime);
  for (auto& fn : waiting)
    if (fn) fn(*now);
}

void TrueTime::Schedule(std::shared_ptr<ScheduledTask> task) {
  if (!task) return;
  if (!now) {
    onGetTime.push_back([this, task](DateTime) { Schedule(task); });
    return;
  }
  if (walking_) {
    // Registered after this tick's walk, so the list is not changed under it.
    addedWhileWalking_.push_back(std::move(task));
    return;
  }
  Register(std::move(task));
}

void TrueTime::Register(std::shared_ptr<ScheduledTask> task) {
  // Tasks with an empty uniqueID are never matched here, so several of them can run side by side.
  if (!task->uniqueID.empty())
    std::erase_if(tasks, [&](const std::shared_ptr<ScheduledTask>& t) { return t->uniqueID == task->uniqueID; });
  // A replaced task that asked to be dropped must not take the new one with it.
  std::erase(unscheduledTasks, task.get());
  tasks.push_back(task);
  task->Initialize(*now);
}

void TrueTime::Unschedule(const ScheduledTask* task) {
  if (task && std::find(unscheduledTasks.begin(), unscheduledTasks.end(), task) == unscheduledTasks.end())
    unscheduledTasks.push_back(task);
}

void TrueTime::OnResetTimeGetRewardOnline() {
  time_get_online_reward = 0;
  secondAccumulator_ = 0;
  StoreOnlineSeconds();
}

void TrueTime::StoreOnlineSeconds() {
  SettingsStore& s = settings_.store();
  s.SetInt(kOnlineRewardKey, time_get_online_reward);
  s.Save();
  secondsSinceStore_ = 0;
}

void TrueTime::Tick(TimeSpan realDelta, float gameDeltaSeconds) {
  if (!now) return;
  *now += realDelta;
  // Requests made during the walk wait for the next tick. The stored pointers are only compared,
  // never followed, so a task that is already gone does no harm.
  if (!unscheduledTasks.empty()) {
    for (const ScheduledTask* t : unscheduledTasks)
      std::erase_if(tasks, [t](const std::shared_ptr<ScheduledTask>& p) { return p.get() == t; });
    unscheduledTasks.clear();
  }
  walking_ = true;
  for (size_t i = 0; i < tasks.size(); ++i) {
    std::shared_ptr<ScheduledTask> t = tasks[i];  // kept alive while it runs
    t->Update(*this, *now);
  }
  walking_ = false;
  if (!addedWhileWalking_.empty()) {
    std::vector<std::shared_ptr<ScheduledTask>> added;
    added.swap(addedWhileWalking_);
    for (auto& t : added) Register(std::move(t));
  }

  secondAccumulator_ += gameDeltaSeconds;
  // The fraction is carried over: 0.4 plus a frame of 0.7 counts one second and keeps 0.1. A frame
  // longer than a second counts several.
  while (secondAccumulator_ >= 1.0) {
    secondAccumulator_ -= 1.0;
    ++time_get_online_reward;
    if (++secondsSinceStore_ >= kStoreEverySeconds) StoreOnlineSeconds();
  }
}

}  // namespace ink
