/*
 * Serves configuration values from a JSON file through a fetch-then-activate cycle. FetchAsync
 * queues callbacks and hooks the end of the frame, where Answer reads the file once through
 * FetchNow and hands every waiting callback the same outcome. Parsed values land in fetched_, and
 * GetValue cannot see them until ActivateFetched copies them to active_.
 */
#include "platform/services/FileRemoteConfig.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/JsonLinesAnalytics.h"

namespace ink::remote {

FileRemoteConfig::FileRemoteConfig(Engine& engine, std::string path, bool required)
    : engine_(engine), path_(std::move(path)), required_(required) {}

FileRemoteConfig::~FileRemoteConfig() {
  if (hook_) engine_.RemoveHook(hook_);
}

// The cache expiration is ignored, so the file is read again for each batch. Requests made before
// the hook fires share one hook and one read.
void FileRemoteConfig::FetchAsync(double, std::function<void(const FetchOutcome&)> done) {
  pending_.push_back(std::move(done));
  if (!hook_) hook_ = engine_.AddHook(FramePhase::EndOfFrame, [this] { Answer(); });
}

void FileRemoteConfig::Answer() {
  engine_.RemoveHook(hook_);
  hook_ = 0;
  // The list is emptied and hook_ reset before any callback runs, so a callback may call
  // FetchAsync again and get a new hook.
  auto waiting = std::move(pending_);
  pending_.clear();
  if (waiting.empty()) return;
  FetchOutcome outcome = FetchNow();
  for (auto& done : waiting)
    if (done) done(outcome);
}

FetchOutcome FileRemoteConfig::FetchNow() {
  FetchOutcome out;
  // A failure touches neither fetched_ nor hasFetched_, so an earlier fetch still awaiting
  // activation survives it. The reported time is that of the last success.
  auto fail = [&](std::string why) {
    out.faulted = true;
    out.error = std::move(why);
    out.lastFetchStatus = LastFetchStatus::Failure;
    out.fetchTime = lastFetchTime_;
    log::Error("remote config: {}: {}; the values in use stay", path_, out.error);
    return out;
  };
  std::error_code ec;
  if (path_.empty() || !std::filesystem::exists(path_, ec)) {
    if (required_) return fail("file not found");
    fetched_.clear();  // nothing configured: every key reads as its code default
  } else {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad input yields a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
      // Parse again with exceptions on, only for the message naming where it broke.
      std::string why = "not valid JSON";
      try {
        nlohmann::json again = nlohmann::json::parse(text.str());
        (void)again;
      } catch (const nlohmann::json::parse_error& e) {
        why = std::string("not valid JSON (") + e.what() + ")";
      }
      return fail(why);
    }
    if (!j.is_object()) return fail("expected a JSON object of key: value");
    // Collected apart from fetched_, which is replaced as a whole; keys dropped from the file
    // therefore disappear.
    std::map<std::string, std::string> values;
    for (auto& [k, v] : j.items()) {
      // Values are all kept as text: 60 becomes "60" and true becomes "true". Strings are taken
      // with get because dump would leave their quotes on.
      if (v.is_string()) values[k] = v.get<std::string>();
      else if (v.is_boolean()) values[k] = v.get<bool>() ? "true" : "false";
      else if (v.is_number()) values[k] = v.dump();
      else log::Warn("remote config: {}: \"{}\" is not text, a number or true/false ({}); it is left out", path_, k,
                     v.type_name());
    }
    fetched_ = std::move(values);
  }
  hasFetched_ = true;
  lastFetchTime_ = analytics::JsonLinesAnalytics::TimestampNow();
  out.lastFetchStatus = LastFetchStatus::Success;
  out.fetchTime = lastFetchTime_;
  return out;
}

// True once per successful fetch; calling again without a new one returns false and leaves active_
// alone.
bool FileRemoteConfig::ActivateFetched() {
  if (!hasFetched_) return false;
  active_ = fetched_;
  hasFetched_ = false;
  return true;
}

std::optional<std::string> FileRemoteConfig::GetValue(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return it->second;
}

}  // namespace ink::remote
