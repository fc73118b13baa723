#pragma once
// The 24-hour game-day timer: while it counts down, the day has not ended.
#include <chrono>
#include <optional>

namespace ink {

class OnedaySchedule {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr std::chrono::hours kDelay{24};

  std::optional<Clock::time_point> ExpiredTime;

  bool IsCountDown() const;
  // Starts another 24 hours from the game clock's now.
  void OnResetTimer();
};

}  // namespace ink
