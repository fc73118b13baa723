/*
 * Waits three seconds after the start, sets up the notification service, shows what fell due while
 * the game was closed, then books a reminder for each of the next seven days. From then on Update
 * asks the service for due reminders about once a second. Nothing is taken from the service before
 * InitializeService has run, and the player's switch is read again before anything is shown or
 * booked.
 */
#include "services/GameNotificationsManager.h"

#include <set>

#include "data/save/DataManager.h"
#include "platform/core/Log.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/util/DeviceClock.h"
#include "services/DateTimeHelper.h"
#include "services/TrueTime.h"

namespace ink {
namespace {
constexpr const char* kMessages[] = {
    "Change heros to join the battle!",
    "Feeling lucky? COME BACK and SPIN",
    "There are so many levels to beat ! Come and play Inkstrike!",
    "It's time to play Inkstrike!",
    "Hey! You are missing out lots of new stuff on Inkstrike. Come and play now! ",
    "We need you today. Let's get back and destroy new enemies !!!",
    "We haven't heard you for a while.Comeback and fight now? We miss you.",
};
constexpr double kDueCheckSeconds = 1.0;
}  // namespace

REGISTER_COMPONENT(GameNotificationsManager);

LocalNotifications& GameNotificationsManager::service() { return engine().Service<LocalNotifications>(); }

void GameNotificationsManager::Awake() { engine().DontDestroyOnLoad(gameObject()); }

void GameNotificationsManager::Start() { StartSequence(StartUp()); }

Sequence GameNotificationsManager::StartUp() {
  co_await WaitRealSeconds{kStartDelay};
  InitializeService();
  // Must follow InitializeService, because it returns at once while Initialized is false.
  ShowMissedReminders();
  BookComeBackReminders();
}

void GameNotificationsManager::InitializeService() {
  if (Initialized) return;
  std::vector<NotificationChannel> channels = {
      {"game_channel0", "Default Game Channel", "Generic notifications"},
      {"news_channel2", "News Channel", "News feed notifications"},
      {"reminder_channel1", "Reminder Channel", "Reminder notifications"},
  };
  service().Initialize(std::move(channels));
  Initialized = true;
  // Switched off before the service was ready: what an earlier run booked goes now.
  if (cancelWhenReady_ || !IsEnableNotification()) service().CancelAll();
  cancelWhenReady_ = false;
}

// Falls back to the device's local time until TrueTime is known, so due checks need not wait for
// it.
DateTime GameNotificationsManager::GameNow() const {
  TrueTime& clock = TrueTime::Of(engine());
  return clock.IsKnown() ? clock.Now() : DeviceClock::Of(engine()).LocalNow();
}

void GameNotificationsManager::ShowNotice(const std::string& title, const std::string& body) {
  log::Info("reminder shown: {}: {}", title, body);
  if (showNotice) showNotice(title, body);
}

void GameNotificationsManager::ShowMissedReminders() {
  if (!Initialized) return;
  // Taken before the switch is read, so what fell due while reminders were off is dropped and not
  // shown later.
  auto due = service().TakeDue(GameNow());
  if (!IsEnableNotification()) return;
  // Several come-back reminders of the same text read as one.
  std::set<std::string> seen;
  for (const auto& n : due) {
    if (seen.insert(n.title + ": " + n.body).second) ShowNotice(n.title, n.body);
  }
}

void GameNotificationsManager::Update() {
  if (!Initialized) return;
  // Unscaled time keeps the check going while the game's own time is slowed or stopped.
  sinceDueCheck_ += engine().time().unscaledDeltaTime;
  if (sinceDueCheck_ < kDueCheckSeconds) return;
  // Starts again from zero and drops the excess, so checks are at least one second apart.
  sinceDueCheck_ = 0;
  auto due = service().TakeDue(GameNow());
  if (due.empty() || !IsEnableNotification()) return;
  for (const auto& n : due) {
    ShowNotice(n.title, n.body);
    service().ShowOnDesktop(n.title, n.body);
  }
}

// Books ids 1 to 7 for one to seven days from now at the present time of day, leaving ids 8 to 11
// to the reward timers. The empty channel becomes kDefaultChannel.
void GameNotificationsManager::BookComeBackReminders() {
  if (!IsEnableNotification()) {
    log::Info("reminders are switched off: no come-back reminders booked");
    return;
  }
  std::string texts[kReminderDays];
  for (auto& t : texts) t = GetMessageNotification();
  const DateTime now = DateTimeHelper::GetTimeNow();
  for (int k = 1; k <= kReminderDays; ++k)
    SendNotification(k, kProductName, texts[k - 1], now + std::chrono::days(k), std::nullopt, true, "");
}

void GameNotificationsManager::SendNotification(int id, const std::string& title, const std::string& body,
                                                DateTime deliveryTime, std::optional<int> badgeNumber, bool reschedule,
                                                const std::string& channelId, const std::string& smallIcon,
                                                const std::string& largeIcon) {
  if (!IsEnableNotification()) return;
  LocalNotification n;
  n.id = id;
  n.title = title;
  n.body = body;
  n.deliveryTime = deliveryTime;
  n.badgeNumber = badgeNumber;
  n.reschedule = reschedule;
  n.channelId = channelId.empty() ? kDefaultChannel : channelId;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  service().Schedule(n);
}

std::string GameNotificationsManager::GetMessageNotification() {
  if (!seeded_) {
    // Seeded on first use from the engine's seed. The XOR gives a different seed, so these draws
    // do not mirror the engine's own sequence.
    random_.Seed(engine().random().seed() ^ 0x9E3779B97F4A7C15ull);
    seeded_ = true;
  }
  // Seven messages give the indices 0 to 6, so the upper bound has to be exclusive.
  std::string text = kMessages[random_.Range(0, static_cast<int>(std::size(kMessages)))];
  const int day = DataManager::I()->saveData.playedDay;
  // On played days 1 and 4 the special text replaces the draw, so all seven reminders booked then
  // read the same.
  if (day == 1 || day == 4) {
    text = kSpecialMessage;
    log::Info("msg{}", text);
  }
  return text;
}

bool GameNotificationsManager::IsEnableNotification() const { return Settings(engine()).GetInt(kEnableKey, 1) == 1; }

// Switching on only stores the choice; the come-back reminders are booked again at the next start.
void GameNotificationsManager::SetEnableNotification(bool enable) {
  SettingsStore& s = Settings(engine());
  s.SetInt(kEnableKey, enable ? 1 : 0);
  s.Save();
  if (enable) return;
  if (!Initialized) {
    log::Error("Must call Initialize() first.");
    // Kept even if the player switches back on before the service is ready, so InitializeService
    // still cancels what an earlier run booked.
    cancelWhenReady_ = true;
    return;
  }
  service().CancelAll();
}

}  // namespace ink
