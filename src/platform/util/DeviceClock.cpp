/*
 * Works out the current local and universal time for the game and turns duration text into a time
 * span. Both readings take the pinned local time and zone when a pin is set and the system clock
 * otherwise, then add the adjustable offset. The zone reading leaves that offset out, so local
 * minus universal time stays the zone alone. ParseDuration uses none of the clock's state and
 * writes its result only on success.
 */
#include "platform/util/DeviceClock.h"

#include <ctime>
#include <limits>
#include <string>

#include "platform/core/Engine.h"

namespace ink {

DeviceClock& DeviceClock::Of(Engine& engine) { return engine.Service<DeviceClock>(); }

DeviceClock& DeviceClock::Current() { return Of(Engine::Get()); }

namespace {
TimeSpan RealZoneOffset() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return std::chrono::seconds(tm.tm_gmtoff);
}
}  // namespace

DateTime DeviceClock::UtcNow() const {
  // A pin at 12:00 local with zone 2h and offset 26h gives 10:00 + 26h, which is 12:00 the next
  // day.
  if (pinnedLocal_) return *pinnedLocal_ - pinnedZone_ + offset_;
  return DateTime::FromUnix(std::chrono::system_clock::now()) + offset_;
}

TimeSpan DeviceClock::ZoneOffset() const { return pinnedLocal_ ? pinnedZone_ : RealZoneOffset(); }

DateTime DeviceClock::LocalNow() const {
  if (pinnedLocal_) return *pinnedLocal_ + offset_;
  return DateTime::FromUnix(std::chrono::system_clock::now()) + RealZoneOffset() + offset_;
}

void DeviceClock::Pin(std::optional<DateTime> local, TimeSpan zone) {
  pinnedLocal_ = local;
  pinnedZone_ = zone;
}

bool ParseDuration(const std::string& text, TimeSpan& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "\"" + text + "\": " + why + " (expected e.g. 26h, -3d, 90m, 1d2h30m)";
    return false;
  };
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return fail("no amount");
  // Whole seconds, bounded so the sum stays far inside the tick range (about 29,000 years).
  constexpr int64_t kLimit = int64_t{1} << 43;
  int64_t seconds = 0;
  bool seenPart = false;
  while (i < text.size()) {
    if (text[i] < '0' || text[i] > '9') return fail("a number must come before each unit");
    int64_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // The bound is tested after each digit, so n cannot overflow however long the number is.
      n = n * 10 + (text[i++] - '0');
      if (n > kLimit) return fail("too large");
    }
    if (i == text.size()) return fail("a unit (d, h, m or s) must follow each number");
    int64_t unit = 0;
    switch (text[i++]) {
      case 'd': unit = 86400; break;
      case 'h': unit = 3600; break;
      case 'm': unit = 60; break;
      case 's': unit = 1; break;
      default: return fail("unknown unit");
    }
    // Parts add up in any order and may repeat: 1d2h30m is 86400 + 7200 + 1800 = 95400 seconds.
    seconds += n * unit;
    if (seconds > kLimit) return fail("too large");
    seenPart = true;
  }
  if (!seenPart) return fail("no amount");
  out = std::chrono::seconds(negative ? -seconds : seconds);
  return true;
}

}  // namespace ink
