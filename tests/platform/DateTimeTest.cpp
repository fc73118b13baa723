// Tick counts from year 1, calendar dates, and the durations --clock-offset reads.
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/util/DeviceClock.h"

using namespace ink;

TEST(DateTime, TicksFromYearOne) {
  EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, DateTime::kUnixEpochTicks);
  // That is 730,179 days of 86,400 s plus 45,015 s, or 63,087,510,615 s, at ten million ticks a
  // second.
  EXPECT_EQ(DateTime::FromCivil(2000, 3, 1, 12, 30, 15).ticks, 630875106150000000);
  EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59).ticks + 9999999, DateTime::kMaxTicks);
  const DateTime leap = DateTime::FromCivil(2024, 2, 29, 23, 59, 59);
  EXPECT_EQ(leap.ToString(), "2024-02-29 23:59:59");
  EXPECT_EQ((leap + std::chrono::seconds(1)).ToString(), "2024-03-01 00:00:00");
  // A month past 12 carries into the next year and is not refused.
  EXPECT_EQ(DateTime::FromCivil(2026, 13, 1).ToString(), "2027-01-01 00:00:00");
  const auto unix = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
  EXPECT_EQ(DateTime::FromUnix(unix).ToUnix(), unix);
}

TEST(DateTime, DurationsForTheClockOffset) {
  using std::chrono::seconds;
  struct Case {
    const char* text;
    int64_t secs;
  };
  // Units can be chained and a leading sign is allowed. "1d2h30m" is 86400 + 7200 + 1800 = 95400
  // s.
  const Case good[] = {{"26h", 26 * 3600}, {"-3d", -3 * 86400}, {"90m", 5400}, {"45s", 45},
                       {"1d2h30m", 86400 + 2 * 3600 + 1800}, {"+4h", 4 * 3600}, {"0s", 0}};
  for (const auto& c : good) {
    TimeSpan out{};
    std::string err;
    ASSERT_TRUE(ParseDuration(c.text, out, &err)) << c.text << ": " << err;
    EXPECT_EQ(std::chrono::duration_cast<seconds>(out).count(), c.secs) << c.text;
  }
  // Refused are a missing number or unit, an unknown unit, a sign in the middle, a fraction, a
  // leading space and a value too large for 64-bit ticks. Each must also explain itself with a
  // message containing "expected".
  for (const char* bad : {"", "-", "4", "h", "4x", "4h-2m", "1.5h", "99999999999999999d", " 4h"}) {
    TimeSpan out{};
    std::string err;
    EXPECT_FALSE(ParseDuration(bad, out, &err)) << bad;
    EXPECT_NE(err.find("expected"), std::string::npos) << bad;
  }
}
