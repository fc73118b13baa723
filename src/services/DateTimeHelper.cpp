/*
 * Reads the device's local clock and works out the seconds left in a local day.
 */
#include "services/DateTimeHelper.h"

#include "platform/util/DeviceClock.h"

namespace ink {

DateTime DateTimeHelper::GetTimeNow() { return DeviceClock::Current().LocalNow(); }

int DateTimeHelper::TimeEndOfDay() { return TimeEndOfDay(GetTimeNow()); }

int DateTimeHelper::TimeEndOfDay(DateTime localNow) {
  const DateTime midnight = DateTime::FromCivil(localNow.Year(), localNow.Month(), localNow.Day());
  const DateTime endOfDay = midnight + std::chrono::hours(24) - std::chrono::milliseconds(1);
  // The cast drops the fraction: at 23:59:58.500 the gap of 1.499 s gives 1.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(endOfDay - localNow).count());
}

}  // namespace ink
