#pragma once
// What the game needs of a remote-configuration service: fetch values, make
// the fetched set the active one, read an active value by key. Values are
// text, as such services keep them; callers convert.
#include <functional>
#include <optional>
#include <string>

namespace ink::remote {

enum class LastFetchStatus { Success, Failure, Throttled, Pending };

struct FetchOutcome {
  bool canceled = false;
  bool faulted = false;      // the request raised an error (message in `error`)
  std::string error;
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  std::string throttledEndTime;  // with Throttled
  std::string fetchTime;         // when the last successful fetch ended (ISO 8601)
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // Fetches values newer than cacheExpirationSeconds; `done` runs on the main thread once the request ends.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchOutcome&)> done) = 0;
  // Makes the last fetched values the active ones; false when nothing new was fetched.
  virtual bool ActivateFetched() = 0;
  // The active value of a key, or nothing when the service holds none.
  virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
};

}  // namespace ink::remote
