#pragma once
// The device's own clock, as the game reads it: local wall-clock time and the
// zone offset, moved by a fixed offset (--clock-offset) so timers and day
// changes can be tried out. One per engine; tests may pin the reading.
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace ink {

class Engine;

class DeviceClock {
 public:
  static DeviceClock& Of(Engine& engine);
  // The current engine's.
  static DeviceClock& Current();

  DateTime LocalNow() const;
  DateTime UtcNow() const;
  // Local minus universal time, now.
  TimeSpan ZoneOffset() const;

  void SetOffset(TimeSpan offset) { offset_ = offset; }
  TimeSpan offset() const { return offset_; }
  // Pins the reading (tests): local time and zone offset; nullopt goes back to the real clock.
  void Pin(std::optional<DateTime> local, TimeSpan zone = TimeSpan{0});

 private:
  TimeSpan offset_{0};
  std::optional<DateTime> pinnedLocal_;
  TimeSpan pinnedZone_{0};
};

// Reads a duration such as "26h", "-3d", "90m", "45s" or "1d2h30m" (units d, h, m, s;
// one sign in front). False, with the reason in *error, for anything else.
bool ParseDuration(const std::string& text, TimeSpan& out, std::string* error = nullptr);

}  // namespace ink
