/*
 * Runs the countdowns behind the timed rewards. Each schedule stores a single instant,
 * ExpiredTime, and its state and texts are worked out from that and the game clock whenever they
 * are asked for. Stored data has to be read before OnStart, which resumes a known expiry or treats
 * the timer as new. OnResetTimer begins the next countdown. The derived classes set the length,
 * first-run behaviour and reminder, and some format the time their own way.
 */
#include "economy/Schedules.h"

#include <cmath>

#include "data/profile/CurrentUser.h"
#include "platform/core/Log.h"
#include "platform/xml/XmlElement.h"
#include "services/DateTimeHelper.h"
#include "services/GameNotificationsManager.h"
#include "services/TrueTime.h"

namespace ink {
namespace {
using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr int64_t kTicksPerSecond = DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

// Components of a span as the screens show them; each truncates toward zero,
// so a passed countdown reads as negative parts.
int64_t DaysOf(TimeSpan s) { return s.count() / kTicksPerDay; }
// The hours left over after whole days: 25 hours give 1 here but 25 in TotalHoursOf.
int64_t HoursOf(TimeSpan s) { return s.count() / kTicksPerHour % 24; }
int64_t MinutesOf(TimeSpan s) { return s.count() / kTicksPerMinute % 60; }
int64_t SecondsOf(TimeSpan s) { return s.count() / kTicksPerSecond % 60; }
int64_t TotalHoursOf(TimeSpan s) { return s.count() / kTicksPerHour; }

// Accepts an optional minus sign followed by digits and nothing else: "-12" gives -12, while "",
// "-" and "12a" give no value.
std::optional<int64_t> ParseTicks(const std::string& s) {
  if (s.empty()) return std::nullopt;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    // Tested before multiplying, so v * 10 plus a digit cannot overflow.
    if (v > (INT64_MAX - 9) / 10) return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return s[0] == '-' ? -v : v;
}

// The stored form only holds instants from year 1 to 9999.
bool InRange(int64_t ticks) { return ticks >= 0 && ticks <= DateTime::kMaxTicks; }
}  // namespace

// Pads the digits and then puts the sign in front: 5 gives "05", -5 gives "-05", and 123 stays as
// it is.
std::string Pad2(int64_t v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

RewardSchedule::RewardSchedule(std::string id, TimeSpan d, FirstRun firstRun, std::optional<ScheduleReminder> reminder)
    : ScheduledTask(std::move(id)), delay(d), firstRun_(firstRun), reminder_(reminder) {}

void RewardSchedule::SaveUser() const {
  if (user) user->Save();
}

// A known expiry gets a call to CheckExpiry. Without one, StartsCounting sets a full delay from
// now and StaysIdle leaves the expiry empty. Both then return no call, so the clock drops the task
// on its next Update; the countdown still works, as IsCounDown only compares instants.
std::optional<ScheduledTask::NextCall> RewardSchedule::OnStart(DateTime time) {
  if (ExpiredTime) {
    // The device clock went back since the expiry was set: no wait may outlast one countdown.
    if (*ExpiredTime > time + delay) {
      log::Warn("timer {}: {} left is longer than its {} s; waiting {} s from now", uniqueID,
                std::chrono::duration_cast<seconds>(*ExpiredTime - time).count(),
                std::chrono::duration_cast<seconds>(delay).count(), std::chrono::duration_cast<seconds>(delay).count());
      // A six-hour timer found with nine hours left is cut to six, and the user is saved so that
      // the shorter wait is the one kept.
      ExpiredTime = time + delay;
      SaveUser();
    }
    return NextCall{*ExpiredTime, [this] { CheckExpiry(); }};
  }
  if (firstRun_ == FirstRun::StartsCounting) ExpiredTime = time + delay;
  SaveUser();
  return std::nullopt;
}

void RewardSchedule::CheckExpiry() {
  TrueTime& clock = TrueTime::main();
  // A timer that starts counting when it has no expiry keeps its passed instant:
  // cleared, the next start would take it for a new timer and lock it again.
  if (firstRun_ == FirstRun::StaysIdle && ExpiredTime && *ExpiredTime <= clock.Now()) ExpiredTime.reset();
  // Needed in both cases: nextCall is still set and due, so without this the check would run again
  // on every tick.
  clock.Unschedule(this);
}

bool RewardSchedule::IsCounDown() const {
  TrueTime& clock = TrueTime::main();
  // An unknown clock or a missing expiry counts as not waiting, so callers that must tell these
  // apart from a finished countdown use Remaining.
  if (!clock.IsKnown() || !ExpiredTime) return false;
  return *ExpiredTime >= clock.Now();
}

void RewardSchedule::OnResetTimer() {
  // A countdown in progress is never extended; repeated calls change nothing until it has passed.
  if (IsCounDown()) return;
  TrueTime& clock = TrueTime::main();
  // IsCounDown is also false when the clock is unknown, so getting past it does not prove that
  // there is a time to count from.
  if (!clock.IsKnown()) {
    log::Warn("timer {}: not restarted, the game clock has not started", uniqueID);
    return;
  }
  ExpiredTime = clock.Now() + delay;
  SaveUser();
  if (reminder_) {
    // The reminder time comes from its own offset and not from ExpiredTime, so a change to delay
    // does not move the reminder.
    GameNotificationsManager::I()->SendNotification(reminder_->id, reminder_->title, reminder_->body,
                                                    DateTimeHelper::GetTimeNow() + reminder_->offset);
  }
}

// Turns negative once the expiry has passed; only an unknown clock or a missing expiry gives no
// value.
std::optional<TimeSpan> RewardSchedule::Remaining() const {
  TrueTime& clock = TrueTime::main();
  if (!clock.IsKnown() || !ExpiredTime) return std::nullopt;
  return *ExpiredTime - clock.Now();
}

// Hours are not wrapped at a day: 3,725 seconds left read "01:02:05", and 25 hours read
// "25:00:00".
std::string RewardSchedule::GetTimer() const {
  auto left = Remaining();
  if (!left) return "...";
  if (!IsCounDown()) return "Timeup";
  return Pad2(TotalHoursOf(*left)) + ":" + Pad2(MinutesOf(*left)) + ":" + Pad2(SecondsOf(*left));
}

void RewardSchedule::Serialize(xml::XmlElement& xml) const {
  // No expiry writes no attribute, which Deserialize reads back as no expiry.
  if (ExpiredTime) xml.SetAttribute("time", std::to_string(ExpiredTime->ticks));
}

void RewardSchedule::Deserialize(const xml::XmlElement& xml) {
  // Cleared first, so missing or bad data leaves no expiry instead of the previous one.
  ExpiredTime.reset();
  auto text = xml.Attribute("time");
  if (!text) return;
  auto ticks = ParseTicks(*text);
  if (!ticks || !InRange(*ticks)) {
    log::Warn("timer {}: stored time \"{}\" is not a tick count; the timer starts without expiry", uniqueID, *text);
    return;
  }
  ExpiredTime = DateTime(*ticks);
}

nlohmann::json RewardSchedule::Serialize() const {
  nlohmann::json j = nlohmann::json::object();
  // A missing expiry is written as null. Deserialize accepts only numbers, so null comes back as
  // no expiry.
  j["time"] = ExpiredTime ? nlohmann::json(ExpiredTime->ticks) : nlohmann::json();
  return j;
}

void RewardSchedule::Deserialize(const nlohmann::json& json) {
  ExpiredTime.reset();
  if (!json.is_object() || !json.contains("time") || !json["time"].is_number()) return;
  // Read as a real number and truncated, as the stored form allows either.
  const double t = json["time"].get<double>();
  // Must precede the cast below, because converting a double that is not finite or does not fit
  // int64_t is undefined.
  if (!std::isfinite(t) || t < 0 || t > static_cast<double>(DateTime::kMaxTicks)) return;
  // Whole numbers are read as int64_t, since a double is not exact for every integer above 2^53. A
  // fraction is cut off: 4.7 becomes 4.
  ExpiredTime = DateTime(json["time"].is_number_integer() ? json["time"].get<int64_t>() : static_cast<int64_t>(t));
}

// ---- the schedules

OnedaySchedule::OnedaySchedule() : RewardSchedule("OnedaySchedule", days(1), FirstRun::StartsCounting) {}

// Has no "Timeup" text, so a passed expiry shows negative parts: 65 seconds late reads "00H -01M
// -05S".
std::string OnedaySchedule::GetTimer() const {
  auto left = Remaining();
  if (!left) return "...";
  return Pad2(HoursOf(*left)) + "H " + Pad2(MinutesOf(*left)) + "M " + Pad2(SecondsOf(*left)) + "S";
}

// Seconds are cut off, not rounded: 5 hours, 7 minutes and 50 seconds read "05:07".
std::string OnedaySchedule::GetTimerMinutesAndHour() const {
  auto left = Remaining();
  if (!left) return "...";
  return Pad2(HoursOf(*left)) + ":" + Pad2(MinutesOf(*left));
}

std::string OnedaySchedule::GetTimerMinutesAndHourAndSecond() const {
  auto left = Remaining();
  if (!left) return "...";
  return Pad2(HoursOf(*left)) + ":" + Pad2(MinutesOf(*left)) + ":" + Pad2(SecondsOf(*left));
}

// StartsCounting makes a new user wait the full six hours before the first prize.
FreeCoinSchedule::FreeCoinSchedule()
    : RewardSchedule("FreeCoinSchedule", hours(6), FirstRun::StartsCounting,
                     ScheduleReminder{10, hours(6), "Free coins is ready!", "Come back and get FREE coins!"}) {}

FreeGemSchedule::FreeGemSchedule()
    : RewardSchedule("FreeGemSchedule", hours(6), FirstRun::StartsCounting,
                     ScheduleReminder{11, hours(6), "Free gems is ready!", "Come back and get FREE gems!"}) {}

OnlineRewardSchedule::OnlineRewardSchedule()
    : RewardSchedule("OnlineRewardSchedule", seconds(30), FirstRun::StartsCounting) {}

// StaysIdle leaves a new timer without an expiry, so there is no wait until OnResetTimer is first
// called.
FreeCoinVideoSchedule::FreeCoinVideoSchedule()
    : RewardSchedule("FreeCoinVideoSchedule", hours(3), FirstRun::StaysIdle) {}

FreeGemVideoSchedule::FreeGemVideoSchedule() : RewardSchedule("FreeGemVideoSchedule", hours(3), FirstRun::StaysIdle) {}

FreeSpinVideoSchedule::FreeSpinVideoSchedule()
    : RewardSchedule("FreeSpinVideoSchedule", minutes(1), FirstRun::StaysIdle) {}

CommonChestSchedule::CommonChestSchedule()
    : RewardSchedule("CommonChestSchedule", hours(1), FirstRun::StaysIdle,
                     ScheduleReminder{9, hours(3), "Common Chest FREE!",
                                      "Brave hero, you've got 1 hour to collect Comoon Chest FREE. Come on!"}) {}

// The hour part wraps at 24, which does not show here because OnStart and OnResetTimer keep the
// wait within one hour.
std::string CommonChestSchedule::GetTimer() const {
  auto left = Remaining();
  if (!left) return "...";
  return Pad2(HoursOf(*left)) + ":" + Pad2(MinutesOf(*left)) + ":" + Pad2(SecondsOf(*left));
}

EpicChestSchedule::EpicChestSchedule()
    : RewardSchedule("EpicChestSchedule", days(1), FirstRun::StaysIdle,
                     ScheduleReminder{8, days(3), "Epic Chest FREE!",
                                      "Brave hero, you've got 1 hour to collect Epic Chest FREE. Come on!"}) {}

// Days are not padded and seconds are left out: 5 hours and 30 minutes read "0D 05H 30M". "..." is
// returned first, so a timer without an expiry never reads "Timeup".
std::string EpicChestSchedule::GetTimer() const {
  auto left = Remaining();
  if (!left) return "...";
  if (!IsCounDown()) return "Timeup";
  return std::to_string(DaysOf(*left)) + "D " + Pad2(HoursOf(*left)) + "H " + Pad2(MinutesOf(*left)) + "M";
}

}  // namespace ink
