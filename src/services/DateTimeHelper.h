#pragma once
// The device's local time, for the few places that want it rather than the
// game clock (reminder delivery times, the end of the local day).
#include <cstdint>

#include "platform/core/DateTime.h"

namespace ink {

class DateTimeHelper {
 public:
  static DateTime GetTimeNow();
  static DateTime GetTimeNow(int64_t ticks) { return DateTime(ticks); }
  // Whole seconds from the device's local now to 23:59:59.999 of the same local day.
  static int TimeEndOfDay();
  static int TimeEndOfDay(DateTime localNow);
};

}  // namespace ink
