/*
 * Keeps reminder bookings as one JSON array under a single settings key, and shows texts on the
 * desktop by starting notify-send. Schedule and TakeDue load the whole array, change it and write
 * it back, so the store is the only copy and no list in memory can disagree with it. Showing is
 * separate from booking: TakeDue only hands back what is due. Processes started by ShowOnDesktop
 * are remembered in children_ and collected at a later call or in the destructor.
 */
#include "platform/notify/LocalNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

// POSIX asks the program to declare this itself; it passes our environment on to notify-send.
extern char** environ;

namespace ink {
namespace {
nlohmann::json ToJson(const LocalNotification& n) {
  nlohmann::json j{{"id", n.id},
                   {"title", n.title},
                   {"body", n.body},
                   {"time", n.deliveryTime.ticks},
                   {"reschedule", n.reschedule},
                   {"channel", n.channelId},
                   {"smallIcon", n.smallIcon},
                   {"largeIcon", n.largeIcon}};
  // Left out when unset, so that FromJson gives back an empty optional.
  if (n.badgeNumber) j["badge"] = *n.badgeNumber;
  return j;
}

// Only id and time are required; other absent fields keep their defaults. On false n may be partly
// filled, so the caller must discard it.
bool FromJson(const nlohmann::json& j, LocalNotification& n) {
  if (!j.is_object()) return false;
  // An absent text is fine, but one of another type rejects the whole booking.
  auto str = [&](const char* k, std::string& out) {
    if (!j.contains(k)) return true;
    if (!j[k].is_string()) return false;
    out = j[k].get<std::string>();
    return true;
  };
  if (!j.contains("id") || !j["id"].is_number_integer() || !j.contains("time") || !j["time"].is_number_integer())
    return false;
  const int64_t id = j["id"].get<int64_t>();
  const int64_t time = j["time"].get<int64_t>();
  // The range is tested on the 64-bit values, before id is narrowed: 2147483648 is refused instead
  // of turning into another id.
  if (id < INT32_MIN || id > INT32_MAX || time < 0 || time > DateTime::kMaxTicks) return false;
  n.id = static_cast<int>(id);
  n.deliveryTime = DateTime(time);
  if (!str("title", n.title) || !str("body", n.body) || !str("channel", n.channelId) ||
      !str("smallIcon", n.smallIcon) || !str("largeIcon", n.largeIcon))
    return false;
  if (j.contains("reschedule") && j["reschedule"].is_boolean()) n.reschedule = j["reschedule"].get<bool>();
  // A badge of the wrong type or range is ignored and the booking is kept, unlike a bad id or
  // time.
  if (j.contains("badge") && j["badge"].is_number_integer()) {
    const int64_t b = j["badge"].get<int64_t>();
    if (b >= INT32_MIN && b <= INT32_MAX) n.badgeNumber = static_cast<int>(b);
  }
  return true;
}

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  size_t start = 0;
  // The last entry sets start to size + 1, which ends the loop: "/a:/b" has size 5 and is visited
  // at 0 and 3, then start is 6.
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    std::string dir = all.substr(start, end - start);
    // Empty PATH entries are skipped, so the current directory is not searched on their account.
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

LocalNotifications::LocalNotifications(Engine& engine) : engine_(engine) {}

// Blocks until each notify-send still running has exited.
LocalNotifications::~LocalNotifications() { Reap(true); }

void LocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
  channels_ = std::move(channels);
  initialized_ = true;
}

std::vector<LocalNotification> LocalNotifications::Load() const {
  std::vector<LocalNotification> out;
  const std::string text = Settings(engine_).GetString(kStoreKey, "");
  if (text.empty()) return out;
  // With exceptions turned off, broken text comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    log::Warn("notifications: the stored bookings (\"{}\") are not readable; they are dropped", kStoreKey);
    return out;
  }
  for (const auto& e : j) {
    LocalNotification n;
    // One bad entry costs only itself. It stays in the store until the next Store writes the list
    // without it.
    if (FromJson(e, n)) out.push_back(std::move(n));
    else log::Warn("notifications: a stored booking is malformed and was dropped");
  }
  return out;
}

void LocalNotifications::Store(const std::vector<LocalNotification>& all) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& n : all) j.push_back(ToJson(n));
  SettingsStore& s = Settings(engine_);
  s.SetString(kStoreKey, j.dump());
  s.Save();
}

void LocalNotifications::Schedule(const LocalNotification& n) {
  auto all = Load();
  // Removing the old booking before adding the new one keeps ids unique in the store.
  std::erase_if(all, [&](const LocalNotification& o) { return o.id == n.id; });
  all.push_back(n);
  Store(all);
  log::Info("notification {} booked for {}: {}", n.id, n.deliveryTime.ToString(), n.title);
}

void LocalNotifications::CancelAll() {
  SettingsStore& s = Settings(engine_);
  s.DeleteKey(kStoreKey);
  s.Save();
}

std::vector<LocalNotification> LocalNotifications::Pending() const { return Load(); }

std::vector<LocalNotification> LocalNotifications::TakeDue(DateTime now) {
  auto all = Load();
  std::vector<LocalNotification> due;
  for (auto& n : all)
    if (n.deliveryTime <= now) due.push_back(n);
  // Nothing due means nothing changed, so the settings are not written.
  if (due.empty()) return due;
  std::erase_if(all, [&](const LocalNotification& n) { return n.deliveryTime <= now; });
  // Stored before the bookings are handed out, so a later call does not return them again.
  Store(all);
  // Stable, so bookings for the same moment keep the order in which they were stored.
  std::stable_sort(due.begin(), due.end(),
                   [](const LocalNotification& a, const LocalNotification& b) { return a.deliveryTime < b.deliveryTime; });
  return due;
}

void LocalNotifications::Reap(bool wait) {
  std::erase_if(children_, [wait](pid_t pid) {
    int status = 0;
    // waitpid returns 0 only under WNOHANG for a child still running, which stays listed. The pid
    // of a collected child, or -1 on error, removes the entry. Without this call exited children
    // would remain as zombies.
    return waitpid(pid, &status, wait ? 0 : WNOHANG) != 0;
  });
}

bool LocalNotifications::ShowOnDesktop(const std::string& title, const std::string& body) {
  if (engine_.config().headless) return false;
  Reap(false);
  // PATH is searched on the first call only; the answer is kept for the rest of the run.
  if (!notifierPresent_) notifierPresent_ = OnPath("notify-send");
  if (!*notifierPresent_) return false;
  // Run directly, never through a shell: the texts are arguments, not a command line.
  std::string app = "--app-name=Inkstrike";
  // Ends option parsing, so a title that begins with '-' is shown as text.
  std::string endOfOptions = "--";
  char* argv[] = {const_cast<char*>("notify-send"), app.data(), endOfOptions.data(), const_cast<char*>(title.c_str()),
                  const_cast<char*>(body.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) != 0) {
    log::Warn("notifications: notify-send could not be started");
    // Counts as absent from here on, so later calls return false without another attempt.
    notifierPresent_ = false;
    return false;
  }
  children_.push_back(pid);
  // True means the process was started, not that the notification appeared.
  return true;
}

}  // namespace ink
