#pragma once
// The game clock. Reward timers run on it; tests can set it. One per engine
// (TrueTime::I()), so a time a test sets goes with its engine.
#include <chrono>
#include <optional>

namespace ink {

class TrueTime {
 public:
  using Clock = std::chrono::system_clock;

  // Now on the game clock of the current engine: the device clock unless a test has set it.
  static Clock::time_point Now();
  static void SetNowForTests(std::optional<Clock::time_point> t);

  int time_get_online_reward = 0;  // seconds of play toward the next online reward
  static TrueTime& I();
  void OnResetTimeGetRewardOnline() { time_get_online_reward = 0; }

 private:
  std::optional<Clock::time_point> fixedNow_;
};

}  // namespace ink
