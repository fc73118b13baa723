/*
 * Sends the game's events and user properties to an analytics service, once Start has found that
 * service usable. The event helpers build string parameters and end in one LogEvent overload,
 * which drops the event unless Recording holds, keeps a copy in a short recent list and passes it
 * on. Start must run first: before it, or after a failed dependency check, events are silently
 * dropped. The player's on/off setting is read again for each event, so a change takes effect at
 * once.
 */
#include "services/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

#include "battle/GameManager.h"
#include "data/save/DataManager.h"
#include "data/save/GameSaveData.h"
#include "data/save/TournamentData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/settings/SettingsStore.h"
#include "services/RemoteConfig.h"

namespace ink {
namespace {

// Length of the recent list: event 257 pushes out the oldest.
constexpr size_t kRecentEvents = 256;
constexpr int kSessionTimeoutSeconds = 30 * 60;
constexpr const char* kDeviceIdKey = "device.id";

// A random identifier made once per data directory and kept in the settings.
std::string DeviceId(SettingsStore& store) {
  std::string id = store.GetString(kDeviceIdKey, "");
  // A stored identifier is reused as it is; only an empty or missing one leads to a new one.
  if (!id.empty()) return id;
  std::random_device rd;
  char buf[40];
  // Four 32-bit values of eight hex digits each make 32 characters, which fit the buffer with
  // their terminator.
  std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
  id = buf;
  store.SetString(kDeviceIdKey, id);
  // Saved at once, so a run that ends abruptly doesn't leave the next one to make a different
  // identifier.
  store.Save();
  return id;
}

// The saved game-day index, whether or not the save data has been loaded yet.
int PlayedDay(SettingsStore& store) {
  if (DataManager::Exists()) return DataManager::I()->saveData.playedDay;
  // Parsing with exceptions off: missing or broken save text gives a discarded value, and the day
  // is then 0.
  nlohmann::json j = nlohmann::json::parse(store.GetString(DataManager::kSaveKey, ""), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return 0;
  std::vector<std::string> bad;
  return GameSaveData::FromJson(j, bad).playedDay;
}

const char* RoundName(ETounamentRound r) {
  switch (r) {
    case ETounamentRound::Round_1_16: return "Round_1_16";
    case ETounamentRound::Round_1_8: return "Round_1_8";
    case ETounamentRound::Round_1_4: return "Round_1_4";
    case ETounamentRound::Round_Final: return "Round_Final";
    case ETounamentRound::Completed: return "Completed";
    case ETounamentRound::Lose: return "Lose";
  }
  // A value outside the enum is reported as the first round.
  return "Round_1_16";
}

}  // namespace

AnalyticsManager::AnalyticsManager(Engine& engine) : engine_(engine) {}
AnalyticsManager::~AnalyticsManager() = default;

AnalyticsManager& AnalyticsManager::instance() { return Singleton<AnalyticsManager>::I(); }

RemoteConfig& AnalyticsManager::remote() { return engine_.Service<RemoteConfig>(); }

// A missing setting counts as on.
bool AnalyticsManager::IsEnabled() { return Settings().GetInt(kEnabledKey, 1) == 1; }

void AnalyticsManager::SetEnabled(bool on) {
  Settings().SetInt(kEnabledKey, on ? 1 : 0);
  Settings().Save();
  log::Info("analytics switched {}", on ? "on" : "off");
}

void AnalyticsManager::Init(const std::string& filePath) {
  Start(std::make_shared<analytics::JsonLinesAnalytics>(filePath));
}

void AnalyticsManager::Start(std::shared_ptr<analytics::AnalyticsService> service) {
  // Cleared first, so a restart that fails its check leaves recording off even if an earlier
  // service had been running.
  IsInit = false;
  service_ = std::move(service);
  remote();  // the reader exists from here on
  // A null service is treated like a missing dependency and takes the same failure path.
  const analytics::DependencyStatus status =
      service_ ? service_->CheckAndFixDependencies() : analytics::DependencyStatus::UnavailableMissing;
  dependencyStatus = analytics::DependencyStatusName(status);
  if (status != analytics::DependencyStatus::Available) {
    log::Error("analytics: could not resolve all dependencies: {}; analytics is off for this run", dependencyStatus);
    // Dropping the service makes hold for the whole class what IsInit says: nothing is left to
    // send to.
    service_.reset();
    return;
  }
  // Must be set before the login event and the property below, since both are dropped while
  // Recording is false.
  IsInit = true;
  SettingsStore& store = Settings(engine_);
  service_->SetCollectionEnabled(true);
  service_->SetUserId(DeviceId(store));
  service_->SetUserProperty("sign_up_method", "desktop");
  service_->SetSessionTimeout(kSessionTimeoutSeconds);
  LogEvent("login");
  message_.OnInit();
  OnSetProperty("playDayTotal", static_cast<int64_t>(PlayedDay(store)));
  log::Info("analytics ready{}", IsEnabled() ? "" : " (switched off in the settings: nothing is recorded)");
}

// Tests readiness before the setting, so nothing is read from the settings until a service has
// started.
bool AnalyticsManager::Recording() const { return IsInit && service_ && IsEnabled(); }

void AnalyticsManager::LogEvent(const std::string& name) { LogEvent(name, Params{}); }

void AnalyticsManager::LogEvent(const std::string& name, const Params& params) {
  if (!Recording()) return;  // nothing is sent before the service is ready
  recent_.push_back({name, params});
  // One event is added per call, so removing one is enough to keep the limit.
  if (recent_.size() > kRecentEvents) recent_.pop_front();
  service_->LogEvent(name, params);  // a failure is the service's to log; the game goes on
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
  // Numbers travel as text: a value of 3 is sent as "3".
  LogEvent(name, Params{{parameterName, std::to_string(parameterValue)}});
}
void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue) {
  LogEvent(name, Params{{parameterName, std::to_string(parameterValue)}});
}
void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) {
  // JSON formatting gives the short form, so 0.5 becomes "0.5", where std::to_string would give
  // "0.500000". A NaN or infinite value comes out as "null".
  nlohmann::json v = parameterValue;
  LogEvent(name, Params{{parameterName, v.dump()}});
}
void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
  LogEvent(name, Params{{parameterName, parameterValue}});
}

void AnalyticsManager::earn_virtual_currency(const std::string& itemsID, const std::string& value,
                                             const std::string& action, const std::string& location) {
  LogEvent("earn_virtual_currency", {{"action", action}, {"itemsID", itemsID}, {"value", value}, {"location", location}});
}

void AnalyticsManager::spend_virtual_currency(const std::string& itemsID, const std::string& value,
                                              const std::string& action, const std::string& location) {
  LogEvent("spend_virtual_currency", {{"action", action}, {"itemsID", itemsID}, {"value", value}, {"location", location}});
}

void AnalyticsManager::videoAds(const std::string& location) {
  // LogEvent would drop the event anyway; leaving early avoids asking GameManager for a level
  // nobody will record.
  if (!Recording()) return;
  LogEvent("videoAds", {{"location", location}, {"level", std::to_string(GameManager::I()->GetTotalLevel())}});
}

void AnalyticsManager::winrate(const std::string& level, const std::string& status, const std::string& firstWinCount) {
  if (!Recording()) return;
  // Any difficulty other than 0 is reported as hard.
  const char* dif = GameManager::I()->dif() != 0 ? "hard" : "easy";
  LogEvent("winrate", {{"level", level}, {"status", status}, {"dif", dif}, {"firstWinCount", firstWinCount}});
}

void AnalyticsManager::winrateTournament(const std::string& status) {
  if (!Recording()) return;
  // Without loaded save data there is no current round to read, so the first round is reported.
  const ETounamentRound round =
      DataManager::Exists() ? DataManager::I()->tournamentData.ERoundCurrent() : ETounamentRound::Round_1_16;
  LogEvent("winrate_tournament", {{"level", RoundName(round)}, {"status", status}});
}

void AnalyticsManager::tutorial_begin() { LogEvent("tutorial_begin"); }
void AnalyticsManager::tutorial_complete() { LogEvent("tutorial_complete"); }

void AnalyticsManager::OnSetProperty(const std::string& key, const std::string& value) {
  // Also guards the service pointer, which is null before Start and after a failed one. A property
  // set then is dropped, not kept for later.
  if (!Recording()) return;
  service_->SetUserProperty(key, value);
}

// The text overload does the recording check, so numeric properties follow the same rule.
void AnalyticsManager::OnSetProperty(const std::string& key, int64_t value) { OnSetProperty(key, std::to_string(value)); }

}  // namespace ink
