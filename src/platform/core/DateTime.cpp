/*
 * Converts between tick counts and calendar fields by way of whole days from the Unix epoch.
 * FromCivil builds ticks from fields, while ToString and the field getters divide ticks into days
 * with FloorDiv and hand them to CivilFromDays. Rounding down matters before 1970, where the count
 * from the epoch is negative.
 */
#include "platform/core/DateTime.h"

#include <cmath>
#include <cstdio>

namespace ink {
namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the end of the previous year, which puts the leap day last. For
  // 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe 135080, so the result is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil { int64_t y, m, d; };
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // Undoes the shifted year start: day 0 has mp 10, hence month 1, and 1969 becomes 1970.
  return {y + (m <= 2), m, d};
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

Civil DateOf(int64_t ticks) { return CivilFromDays(FloorDiv(ticks - DateTime::kUnixEpochTicks, DateTime::kTicksPerDay)); }
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // Months outside 1..12 move the year, so "month 13" is next January.
  int64_t y = year + FloorDiv(month - 1, 12);
  // Month 0 gives a quotient of -1, so m is 12 and y is the year before.
  int64_t m = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;
  // Counting on from the first lets the day roll over: 30 February 2026 becomes 2 March.
  int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
  int64_t secs = days * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return DateTime(kUnixEpochTicks + secs * kTicksPerSecond);
}

DateTime DateTime::FromUnix(std::chrono::system_clock::time_point tp) {
  return DateTime(kUnixEpochTicks + std::chrono::duration_cast<TimeSpan>(tp.time_since_epoch()).count());
}

std::chrono::system_clock::time_point DateTime::ToUnix() const {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(TimeSpan(ticks - kUnixEpochTicks)));
}

std::string DateTime::ToString() const {
  const int64_t rel = ticks - kUnixEpochTicks;
  const int64_t day = FloorDiv(rel, kTicksPerDay);
  // One tick before the epoch is day -1, second 86399, printed as 1969-12-31 23:59:59; fractions
  // of a second are dropped.
  const int64_t secOfDay = (rel - day * kTicksPerDay) / kTicksPerSecond;
  Civil c = CivilFromDays(day);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(c.y),
                static_cast<long long>(c.m), static_cast<long long>(c.d), static_cast<long long>(secOfDay / 3600),
                static_cast<long long>(secOfDay / 60 % 60), static_cast<long long>(secOfDay % 60));
  return buf;
}

int DateTime::Year() const { return static_cast<int>(DateOf(ticks).y); }
int DateTime::Month() const { return static_cast<int>(DateOf(ticks).m); }
int DateTime::Day() const { return static_cast<int>(DateOf(ticks).d); }

TimeSpan SecondsSpan(double seconds) {
  return TimeSpan(static_cast<int64_t>(std::llround(seconds * static_cast<double>(DateTime::kTicksPerSecond))));
}

TimeSpan MillisecondsSpan(float seconds) {
  // 0.0166 rounds to 17 ms, which converts exactly to 170,000 ticks.
  return std::chrono::milliseconds(std::llround(static_cast<double>(seconds) * 1000.0));
}

}  // namespace ink
