#include "data/save/StoredValues.h"

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace ink {
namespace {
// Keys already reported this run: reads happen every frame in places.
struct ReportedKeys {
  std::set<std::string> keys;
};

bool FirstReport(const std::string& key) {
  Engine* e = Engine::Current();
  return !e || e->Service<ReportedKeys>().keys.insert(key).second;
}
}  // namespace

bool StoredAsText(const SettingsStore& s, const std::string& key) {
  // The store answers the default for the other type; two defaults tell them apart.
  return s.HasKey(key) && s.GetInt(key, 0) == 0 && s.GetInt(key, 1) == 1;
}

bool StoredAsInt(const SettingsStore& s, const std::string& key) {
  return s.HasKey(key) && s.GetString(key, "a") == "a" && s.GetString(key, "b") == "b";
}

int ReadStoredInt(const SettingsStore& s, const std::string& key, int defaultValue, int lo, int hi, bool clamp) {
  if (!s.HasKey(key)) return defaultValue;
  if (StoredAsText(s, key)) {
    if (FirstReport(key))
      log::Warn("stored \"{}\" is text (\"{}\"), not a number; using {}", key, s.GetString(key).substr(0, 40),
                defaultValue);
    return defaultValue;
  }
  const int v = s.GetInt(key, defaultValue);
  if (v >= lo && v <= hi) return v;
  const int clamped = !clamp ? defaultValue : v < lo ? lo : hi;
  if (FirstReport(key)) log::Warn("stored \"{}\" is {}, outside {}..{}; using {}", key, v, lo, hi, clamped);
  return clamped;
}

}  // namespace ink
