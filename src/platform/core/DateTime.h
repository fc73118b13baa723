#pragma once
// A wall-clock date and time as a tick count: 100-nanosecond intervals since
// 0001-01-01 00:00 (the profile's stored form). No time zone is attached; the
// game keeps local times.
#include <chrono>
#include <cstdint>
#include <string>

namespace ink {

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // 1970-01-01 00:00 in ticks.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // 9999-12-31 23:59:59.9999999, the last instant the stored form can hold.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  int64_t ticks = 0;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t t) : ticks(t) {}

  // Calendar date and time; month and day from 1. Out-of-range fields roll over.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // The same wall-clock reading as a time point counted from the Unix epoch.
  static DateTime FromUnix(std::chrono::system_clock::time_point tp);
  std::chrono::system_clock::time_point ToUnix() const;

  // Readable form for logs and messages: "2026-03-14 09:05:00".
  std::string ToString() const;
  int Year() const;
  int Month() const;
  int Day() const;

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
  friend DateTime operator+(DateTime a, TimeSpan s) { return DateTime(a.ticks + s.count()); }
  friend DateTime operator-(DateTime a, TimeSpan s) { return DateTime(a.ticks - s.count()); }
  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
  DateTime& operator+=(TimeSpan s) { ticks += s.count(); return *this; }
};

// Seconds (with fraction) as a span, rounded to whole ticks.
TimeSpan SecondsSpan(double seconds);
// Seconds rounded to whole milliseconds, as the schedules' float overload wants.
TimeSpan MillisecondsSpan(float seconds);

}  // namespace ink
