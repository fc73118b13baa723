#pragma once
// Reminder notifications: the app's channels, the week of come-back reminders
// booked at every start, the reward timers' reminders (ids 8-11), and the
// on/off switch. Bookings outlive the run; when one falls due it is shown as
// an in-game notice (and on the desktop where a notifier is present); those
// that fell due while the game was closed are shown once at the next start.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Singleton.h"

namespace ink {

class LocalNotifications;

class GameNotificationsManager : public SingletonMono<GameNotificationsManager> {
 public:
  static constexpr const char* kEnableKey = "EnableNotification";
  static constexpr const char* kProductName = "Inkstrike";
  static constexpr const char* kDefaultChannel = "game_channel0";
  static constexpr const char* kSmallIcon = "notify_icon_small";
  static constexpr const char* kLargeIcon = "notify_large_icon";
  static constexpr const char* kSpecialMessage = "FREE heroes are waiting for you.Come and get FREE now";
  static constexpr int kReminderDays = 7;
  static constexpr float kStartDelay = 3.0f;

  // True once the channels are set up and the notification service is ready.
  bool Initialized = false;
  // Shows one in-game notice (title, body); empty: the text goes to the log only.
  std::function<void(const std::string&, const std::string&)> showNotice;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Books one reminder unless reminders are switched off. An empty channel is the default one.
  void SendNotification(int id, const std::string& title, const std::string& body, DateTime deliveryTime,
                        std::optional<int> badgeNumber = std::nullopt, bool reschedule = true,
                        const std::string& channelId = "", const std::string& smallIcon = kSmallIcon,
                        const std::string& largeIcon = kLargeIcon);
  std::string GetMessageNotification();
  bool IsEnableNotification() const;
  // Stores the switch; switching off cancels everything booked.
  void SetEnableNotification(bool enable);

  // The start-up steps after the wait, for callers that drive them directly.
  void InitializeService();
  void ShowMissedReminders();
  void BookComeBackReminders();

 private:
  Sequence StartUp();
  LocalNotifications& service();
  DateTime GameNow() const;
  void ShowNotice(const std::string& title, const std::string& body);
  // Its own draws, so booking reminders never shifts a seeded fight's random sequence.
  Random random_;
  bool seeded_ = false;
  double sinceDueCheck_ = 0;
  bool cancelWhenReady_ = false;
};

}  // namespace ink
