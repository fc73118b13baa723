#pragma once
// Local reminder notifications on the desktop. Bookings are kept in the
// settings store (so they outlive the run), replace an earlier booking of the
// same id, and are handed back when due; the game shows them in-game, and
// through the desktop's notifier (notify-send) where one is present.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/core/DateTime.h"

namespace ink {

class Engine;

struct NotificationChannel {
  std::string id, name, description;
  bool showsBadge = true;
  bool lights = false;
  bool vibrates = true;
  bool highPriority = false;
  std::string style = "popup";
  std::string privacy = "public";
};

struct LocalNotification {
  int id = 0;
  std::string title, body;
  DateTime deliveryTime;
  std::optional<int> badgeNumber;
  bool reschedule = true;  // deliver again after a restart: bookings are kept in the store anyway
  std::string channelId;
  std::string smallIcon, largeIcon;
};

class LocalNotifications {
 public:
  static constexpr const char* kStoreKey = "notifications.pending";

  explicit LocalNotifications(Engine& engine);
  ~LocalNotifications();
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  void Initialize(std::vector<NotificationChannel> channels);
  bool initialized() const { return initialized_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }

  // Books n, replacing a booking with the same id; stored at once.
  void Schedule(const LocalNotification& n);
  void CancelAll();
  std::vector<LocalNotification> Pending() const;
  // Removes the bookings due at or before now and returns them, earliest first.
  std::vector<LocalNotification> TakeDue(DateTime now);

  // Shows title and body through the desktop's notifier; false when there is
  // none (or the engine is headless, where nothing may pop up on the desktop).
  bool ShowOnDesktop(const std::string& title, const std::string& body);

 private:
  Engine& engine_;
  bool initialized_ = false;
  std::vector<NotificationChannel> channels_;
  std::vector<pid_t> children_;
  std::optional<bool> notifierPresent_;
  std::vector<LocalNotification> Load() const;
  void Store(const std::vector<LocalNotification>& all);
  void Reap(bool wait);
};

}  // namespace ink
