#pragma once
// Remotely configured switches: the newest build number (with an optional
// hard lock), the pause between interstitials and how often the free-spin /
// lucky-card offer appears. Values are read when needed, never cached; until
// a fetch has been activated, and for any key the fetched set lacks, a read
// answers the code default the caller passes.
//
//   RemoteConfig& rc = RemoteConfig::I();
//   int newest = static_cast<int>(rc.GetLongValue(RemoteConfig::RemoteKey::VersionCurrent,
//                                                 RemoteConfig::RemoteValue::VersionCurrent));
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ink {

namespace remote {
class RemoteConfigService;
struct FetchOutcome;
}  // namespace remote

class RemoteConfig {
 public:
  struct RemoteKey {
    static constexpr const char* TimeShowInter = "time_show_inter";
    static constexpr const char* VersionCurrent = "version_current";
    static constexpr const char* LockUpdate = "lock_update";
    static constexpr const char* Rate_Show_PopupFree = "rate_popup_free";
  };
  struct RemoteValue {
    static constexpr int TimeShowInter = 45;
    static constexpr int VersionCurrent = 0;
    static constexpr int LockUpdate = 0;
    static constexpr int Rate_Show_PopupFree = 3;
  };

  RemoteConfig();
  ~RemoteConfig();
  // The current engine's reader.
  static RemoteConfig& I();

  // The first fetch has ended (whatever its outcome).
  bool IsInit = false;

  // Reads convert the text the service holds: a number written "7.9" reads as
  // 7.9 or, as an integer, 7 (truncated toward zero); booleans read "true"/"1".
  // A value that does not convert answers the default (and is logged once).
  double GetDoubleValue(const std::string& key, double valueDefault) const;
  int64_t GetLongValue(const std::string& key, int64_t valueDefault) const;
  std::string GetStringValue(const std::string& key, const std::string& valueDefault) const;
  bool GetBooleanValue(const std::string& key, bool valueDefault) const;

  // Seconds between two interstitials (45 unless configured).
  int TimeShowInter() const;
  // The free offer after a story fight is considered on levels that are multiples of this (3 unless configured).
  int Rate_Show_Popup() const;

  // The service the values come from; without one every read answers its default.
  void SetService(std::shared_ptr<remote::RemoteConfigService> service);
  bool HasService() const { return service_ != nullptr; }
  // Starts a fetch (cache expiry 0: always fresh); FetchComplete handles its end.
  void FetchDataAsync();
  void FetchComplete(const remote::FetchOutcome& outcome);
  // Fetches ended so far, for tests and logs.
  int fetchesCompleted() const { return fetches_; }

 private:
  std::optional<std::string> Raw(const std::string& key) const;
  void ReportUnconvertible(const std::string& key, const std::string& text, const char* type) const;

  std::shared_ptr<remote::RemoteConfigService> service_;
  int fetches_ = 0;
};

}  // namespace ink
