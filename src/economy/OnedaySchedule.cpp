/*
 * Compares a stored end time with the game clock; no end time means finished.
 */
#include "economy/OnedaySchedule.h"

#include "services/TrueTime.h"

namespace ink {

bool OnedaySchedule::IsCountDown() const { return ExpiredTime && *ExpiredTime >= TrueTime::Now(); }

void OnedaySchedule::OnResetTimer() { ExpiredTime = TrueTime::Now() + kDelay; }

}  // namespace ink
