#pragma once
// The game's analytics: a few named events with text parameters and user
// properties. Nothing is recorded before the service has reported it is
// ready (IsInit), nor while the player has switched analytics off. On the
// desktop, events go as JSON lines to analytics.jsonl in the data directory.
//
//   AnalyticsManager::instance().videoAds("Casino");
//   AnalyticsManager::instance().LogEvent("show_inter");
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/MessagingHook.h"

namespace ink {

class Engine;
class RemoteConfig;
namespace analytics {
class AnalyticsService;
}

class AnalyticsManager {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  struct Event {
    std::string name;
    Params params;
  };
  // The settings switch (1 = on, the default).
  static constexpr const char* kEnabledKey = "analytics.enabled";

  explicit AnalyticsManager(Engine& engine);
  ~AnalyticsManager();
  // The current engine's manager.
  static AnalyticsManager& instance();

  bool IsInit = false;
  std::string dependencyStatus = "unavailable";

  // Start-up: checks the service, then initialises it (user id, session
  // timeout, login event, "playDayTotal"), runs the messaging hook and starts
  // the remote-configuration fetch. A service that is not available leaves
  // analytics off for the run (logged once).
  void Start(std::shared_ptr<analytics::AnalyticsService> service);
  // The desktop service writing to filePath; an empty path keeps events in memory only (tests).
  void Init(const std::string& filePath);

  // The player's switch, stored in the settings; takes effect at once.
  static bool IsEnabled();
  static void SetEnabled(bool on);

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const Params& params);
  void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);

  void earn_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                             const std::string& location);
  void spend_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                              const std::string& location);
  // A rewarded-video request at a placement, with the player's total story level.
  void videoAds(const std::string& location);
  // A story result: level number played, "win"/"lose"; the difficulty comes from the match configuration.
  void winrate(const std::string& level, const std::string& status, const std::string& firstWinCount);
  // A tournament fight's result at the current stage.
  void winrateTournament(const std::string& status);
  void tutorial_begin();
  void tutorial_complete();
  void OnSetProperty(const std::string& key, const std::string& value);
  void OnSetProperty(const std::string& key, int64_t value);

  RemoteConfig& remote();
  MessagingHook& message() { return message_; }

  // The most recent events, newest last (bounded), for tests and the debug overlay.
  const std::deque<Event>& recent() const { return recent_; }
  std::string lastEvent() const { return recent_.empty() ? std::string() : recent_.back().name; }
  void ClearRecent() { recent_.clear(); }

 private:
  bool Recording() const;

  Engine& engine_;
  std::shared_ptr<analytics::AnalyticsService> service_;
  MessagingHook message_;
  std::deque<Event> recent_;
};

}  // namespace ink
