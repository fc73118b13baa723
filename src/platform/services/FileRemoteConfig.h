#pragma once
// The desktop's remote configuration: a JSON object of key -> value in a
// file, read when a fetch is asked for (its answer comes at the end of the
// frame, as a network reply would) and used once activated. A missing file
// holds no values, unless the file was asked for by name; a malformed one
// fails the fetch (logged) and the active values stay as they were.
//   { "time_show_inter": 60, "version_current": "7.9", "lock_update": 0 }
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/RemoteConfigService.h"

namespace ink {
class Engine;
}

namespace ink::remote {

class FileRemoteConfig : public RemoteConfigService {
 public:
  // required: the file was named by the player (--remote-config), so a missing one is an error.
  FileRemoteConfig(Engine& engine, std::string path, bool required);
  ~FileRemoteConfig() override;
  FileRemoteConfig(const FileRemoteConfig&) = delete;
  FileRemoteConfig& operator=(const FileRemoteConfig&) = delete;

  void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchOutcome&)> done) override;
  bool ActivateFetched() override;
  std::optional<std::string> GetValue(const std::string& key) const override;

  const std::string& path() const { return path_; }
  // Reads and parses the file now (what a fetch does).
  FetchOutcome FetchNow();

 private:
  void Answer();

  Engine& engine_;
  std::string path_;
  bool required_;
  std::map<std::string, std::string> fetched_, active_;
  bool hasFetched_ = false;
  std::string lastFetchTime_;
  std::vector<std::function<void(const FetchOutcome&)>> pending_;
  int hook_ = 0;
};

}  // namespace ink::remote
