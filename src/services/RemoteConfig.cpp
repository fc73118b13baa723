/*
 * Answers typed reads from text held by a replaceable service, falling back to the caller's
 * default. Raw is the one place that asks the service; the typed getters convert its text on each
 * call, and the two tuned readers add range checks on top of GetLongValue. A fetch runs from
 * FetchDataAsync to FetchComplete, which activates new values on success and then raises IsInit.
 * Without a service, IsInit is raised at once.
 */
#include "services/RemoteConfig.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/services/RemoteConfigService.h"

namespace ink {

RemoteConfig::RemoteConfig() = default;
RemoteConfig::~RemoteConfig() = default;

RemoteConfig& RemoteConfig::I() { return Singleton<RemoteConfig>::I(); }

void RemoteConfig::SetService(std::shared_ptr<remote::RemoteConfigService> service) { service_ = std::move(service); }

// An empty optional means no value, which the getters answer with the default and no log line;
// only text that is present but unusable gets a warning.
std::optional<std::string> RemoteConfig::Raw(const std::string& key) const {
  if (!service_) return std::nullopt;
  return service_->GetValue(key);
}

void RemoteConfig::ReportUnconvertible(const std::string& key, const std::string& text, const char* type) const {
  log::Warn("remote config: \"{}\" = \"{}\" is not {}; the default is used", key, text, type);
}

namespace {
// Whole text as a finite number.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  // strtod reports overflow through errno but doesn't reset it, so a stale ERANGE from an earlier
  // call would reject a good number.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // The end check refuses trailing text: "12abc" stops at 'a', while "45 " passes because the loop
  // has skipped the blank. strtod also accepts "inf" and "nan", which isfinite turns away.
  if (errno == ERANGE || !end || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}
}  // namespace

double RemoteConfig::GetDoubleValue(const std::string& key, double valueDefault) const {
  auto raw = Raw(key);
  if (!raw) return valueDefault;
  double v = 0;
  if (!ParseNumber(*raw, v)) {
    ReportUnconvertible(key, *raw, "a number");
    return valueDefault;
  }
  return v;
}

int64_t RemoteConfig::GetLongValue(const std::string& key, int64_t valueDefault) const {
  auto raw = Raw(key);
  if (!raw) return valueDefault;
  double v = 0;
  // An integer outside what an int64 holds is as unusable as text.
  constexpr double kLimit = 9.2e18;
  // The limit lies just under 2^63 (about 9.223e18), which keeps the cast below defined;
  // converting a double outside the int64 range is undefined behavior.
  if (!ParseNumber(*raw, v) || std::fabs(v) >= kLimit) {
    ReportUnconvertible(key, *raw, "a whole number");
    return valueDefault;
  }
  return static_cast<int64_t>(std::trunc(v));  // "7.9" reads as 7
}

std::string RemoteConfig::GetStringValue(const std::string& key, const std::string& valueDefault) const {
  auto raw = Raw(key);
  return raw ? *raw : valueDefault;
}

// The match is exact and case-sensitive: "TRUE" or "yes" is logged and gives the default.
bool RemoteConfig::GetBooleanValue(const std::string& key, bool valueDefault) const {
  auto raw = Raw(key);
  if (!raw) return valueDefault;
  if (*raw == "true" || *raw == "1") return true;
  if (*raw == "false" || *raw == "0") return false;
  ReportUnconvertible(key, *raw, "true or false");
  return valueDefault;
}

int RemoteConfig::TimeShowInter() const {
  const int64_t v = GetLongValue(RemoteKey::TimeShowInter, RemoteValue::TimeShowInter);
  // Checked before narrowing to int: -5 or 3000000000 gives 45, without a warning. Zero is
  // accepted here, unlike in Rate_Show_Popup.
  if (v < 0 || v > std::numeric_limits<int>::max()) return RemoteValue::TimeShowInter;
  return static_cast<int>(v);
}

int RemoteConfig::Rate_Show_Popup() const {
  const int64_t v = GetLongValue(RemoteKey::Rate_Show_PopupFree, RemoteValue::Rate_Show_PopupFree);
  // The rate divides a level number: 0 or less would divide by zero or never match.
  if (v <= 0 || v > std::numeric_limits<int>::max()) return RemoteValue::Rate_Show_PopupFree;
  return static_cast<int>(v);
}

void RemoteConfig::FetchDataAsync() {
  if (!service_) {
    log::Info("remote config: no service; code defaults for the run");
    IsInit = true;
    return;
  }
  // The callback holds a bare this, so this object must still exist when the fetch ends.
  service_->FetchAsync(0.0, [this](const remote::FetchOutcome& outcome) { FetchComplete(outcome); });
}

void RemoteConfig::FetchComplete(const remote::FetchOutcome& outcome) {
  ++fetches_;
  if (outcome.canceled) log::Info("Fetch canceled.");
  else if (outcome.faulted) log::Info("Fetch encountered an error.");
  else log::Info("Fetch completed successfully!");
  // The flags above only choose a log line; this status alone decides whether the fetched values
  // are activated.
  switch (outcome.lastFetchStatus) {
    case remote::LastFetchStatus::Success:
      if (service_) service_->ActivateFetched();
      log::Info("Remote data loaded and ready (last fetch time {}).", outcome.fetchTime);
      break;
    case remote::LastFetchStatus::Throttled:
      log::Info("Fetch throttled until {}", outcome.throttledEndTime);
      break;
    case remote::LastFetchStatus::Failure:
      log::Info("Fetch failed for unknown reason");
      break;
    case remote::LastFetchStatus::Pending:
      log::Info("Latest Fetch call still pending.");
      break;
  }
  // Set after activation, so code that waits for IsInit reads the new values. It is raised on
  // failure too, or such code would wait forever.
  IsInit = true;
  log::Info("remote config ready");
}

}  // namespace ink
