/*
 * Records analytics events and user properties as one JSON object per line, appended to a file.
 * CheckAndFixDependencies opens the file and has to run before anything is logged, since Write
 * fails while the stream is closed. LogEvent and SetUserProperty each build a timestamped object,
 * add the user id if there is one, and pass the text to Write. An empty path turns file output off
 * while calls still succeed.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"

namespace ink::analytics {

const char* DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "available";
    case DependencyStatus::UnavailableDisabled: return "unavailable (disabled)";
    case DependencyStatus::UnavailableMissing: return "unavailable (missing)";
    case DependencyStatus::UnavailablePermission: return "unavailable (no permission)";
    case DependencyStatus::UnavailableOther: return "unavailable";
  }
  return "unavailable";
}

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}

DependencyStatus JsonLinesAnalytics::CheckAndFixDependencies() {
  if (path_.empty()) return DependencyStatus::Available;  // in memory only
  std::error_code ec;
  std::filesystem::path p(path_);
  // A directory that cannot be created is not reported here; the open below then fails and gives
  // the answer.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  out_.open(path_, std::ios::app);
  if (!out_) {
    log::Error("analytics: cannot append to {}", path_);
    return DependencyStatus::UnavailablePermission;
  }
  return DependencyStatus::Available;
}

std::string JsonLinesAnalytics::TimestampNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  // Milliseconds come from the same now as the seconds, so both parts describe one instant: 1500
  // ms after the epoch gives 1970-01-01T00:00:01.500Z.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
  return buf;
}

bool JsonLinesAnalytics::Write(const std::string& line) {
  // Disabled collection counts as success, so callers do not take a dropped event for a failure.
  if (!enabled_) return true;
  if (path_.empty()) return true;
  if (!out_.is_open()) return false;
  out_ << line << '\n';
  out_.flush();  // a crash or a kill loses no event already reported
  if (!out_) {
    if (!warned_) log::Warn("analytics: writing to {} failed; later events may be lost", path_);
    warned_ = true;
    // Without clearing the error state every later write would fail too; warned_ keeps repeated
    // failures to one log line.
    out_.clear();
    return false;
  }
  return true;
}

bool JsonLinesAnalytics::LogEvent(const std::string& name, const Params& params) {
  nlohmann::json j;
  j["time"] = TimestampNow();
  j["event"] = name;
  // Starting from an empty object writes {} rather than null when there are no parameters. If a
  // name occurs twice, the last value wins.
  nlohmann::json p = nlohmann::json::object();
  for (auto& [k, v] : params) p[k] = v;
  j["params"] = std::move(p);
  if (!userId_.empty()) j["user"] = userId_;
  // The replace handler substitutes invalid UTF-8, where the default would throw.
  return Write(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  nlohmann::json j;
  j["time"] = TimestampNow();
  j["property"] = name;
  j["value"] = value;
  if (!userId_.empty()) j["user"] = userId_;
  return Write(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace ink::analytics
