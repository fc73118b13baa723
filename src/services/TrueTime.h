#pragma once
// The game clock. It takes the device's local time once, when it starts, and
// then advances by the real frame time, so slow motion and pause do not slow
// it and a changed device clock counts only from the next start. It runs the
// registered schedules every frame and counts the online-reward seconds (game
// time: they stop while the game is paused). One per engine.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/DateTime.h"

namespace ink {

class Engine;
class ScheduledTask;
class SettingsService;

class TrueTime {
 public:
  static constexpr const char* kOnlineRewardKey = "time_get_online_reward";
  static constexpr const char* kUnknownMessage = "Current time is unknow. NTP servers are not avaliable.";
  // The online-reward seconds are stored this often (and when the run ends), so a crash loses little.
  static constexpr int kStoreEverySeconds = 10;

  explicit TrueTime(Engine& engine);
  ~TrueTime();
  TrueTime(const TrueTime&) = delete;
  TrueTime& operator=(const TrueTime&) = delete;

  static TrueTime& main();
  static TrueTime& Of(Engine& engine);

  std::optional<DateTime> now;  // empty until the clock has started
  TimeSpan timeZone{0};         // device local minus universal time, at start
  std::vector<std::shared_ptr<ScheduledTask>> tasks;
  std::vector<const ScheduledTask*> unscheduledTasks;
  // Run once, in order, when the clock has been set.
  std::vector<std::function<void(DateTime)>> onGetTime;
  int time_get_online_reward = 0;

  bool IsKnown() const { return now.has_value(); }
  // The clock's time. Callers test IsKnown first; before the start this logs
  // the error and answers the device's local time.
  DateTime Now() const;

  // Reads the device clock and the stored online seconds, then ticks every frame.
  // A second call does nothing.
  void Start();
  bool started() const { return hook_ != 0; }

  // Registers a task, replacing any with the same uniqueID; before the clock is
  // set the task waits for it.
  void Schedule(std::shared_ptr<ScheduledTask> task);
  // Drops the task at the next tick.
  void Unschedule(const ScheduledTask* task);
  void OnResetTimeGetRewardOnline();
  // Writes the online seconds to the store and flushes it.
  void StoreOnlineSeconds();

  // One tick of the given real time (the frame hook calls it; tests may too).
  void Tick(TimeSpan realDelta, float gameDeltaSeconds);

 private:
  Engine& engine_;
  SettingsService& settings_;  // made before this, so it outlives it
  int hook_ = 0;
  bool walking_ = false;
  std::vector<std::shared_ptr<ScheduledTask>> addedWhileWalking_;
  double startUnscaled_ = 0;
  TimeSpan counted_{0};
  double secondAccumulator_ = 0;
  int secondsSinceStore_ = 0;
  void Register(std::shared_ptr<ScheduledTask> task);
};

}  // namespace ink
