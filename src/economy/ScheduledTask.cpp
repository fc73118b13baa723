/*
 * Keeps one pending call per task and runs it once its time is reached. The call stays set
 * afterwards, so an action that neither replaces it nor unschedules the task runs again on the
 * next Update.
 */
#include "economy/ScheduledTask.h"

#include <exception>

#include "platform/core/Log.h"
#include "services/TrueTime.h"

namespace ink {

void ScheduledTask::Update(TrueTime& clock, DateTime currentTime) {
  if (!nextCall) {
    clock.Unschedule(this);
    return;
  }
  // A call due at exactly the current time runs; only a later one waits.
  if (nextCall->time > currentTime) return;
  // Copied: the action may replace or clear nextCall.
  auto action = nextCall->action;
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    log::Error("scheduled task \"{}\": {}", uniqueID, e.what());
  } catch (...) {
    log::Error("scheduled task \"{}\": unknown failure", uniqueID);
  }
}

void ScheduledTask::SetNextCall(std::function<void()> action, DateTime time) {
  nextCall = NextCall{time, std::move(action)};
}

void ScheduledTask::SetNextCall(std::function<void()> action, TimeSpan span) {
  SetNextCall(std::move(action), TrueTime::main().Now() + span);
}

void ScheduledTask::SetNextCall(std::function<void()> action, float spanSeconds) {
  SetNextCall(std::move(action), MillisecondsSpan(spanSeconds));
}

}  // namespace ink
