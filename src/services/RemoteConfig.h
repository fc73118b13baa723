#pragma once
// Remotely configured switches, read with a code default. On the desktop the
// remote values are the JSON object in remote_config.json of the data folder
// (or --remote-config FILE): {"version_current": 7, "lock_update": 0, ...}.
// A value reads as its code default before the first fetch and whenever the
// key is missing; a file that cannot be read keeps the previous values.
#include <string>

#include <nlohmann/json.hpp>

namespace ink {

class Engine;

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

  static RemoteConfig& Of(Engine& engine);

  bool IsInit = false;
  // Reads the file and activates what it holds.
  void FetchDataAsync(const std::string& file);

  double GetDoubleValue(const std::string& key, double valueDefault) const;
  long GetLongValue(const std::string& key, long valueDefault) const;
  std::string GetStringValue(const std::string& key, const std::string& valueDefault) const;
  bool GetBooleanValue(const std::string& key, bool valueDefault) const;

 private:
  const nlohmann::json* Find(const std::string& key) const;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace ink
