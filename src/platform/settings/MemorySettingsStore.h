/*
 * Keeps integers and texts in one map, so a key holds one type at a time and nothing outlives the
 * object.
 */
#pragma once
// Settings kept in memory only: for tests and as the fallback when no file can be used.
#include <map>
#include <string>
#include <variant>

#include "platform/settings/SettingsStore.h"

namespace ink {

class MemorySettingsStore : public SettingsStore {
 public:
  using Value = std::variant<int, std::string>;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  // Replaces the value whatever its type: after SetString, SetInt makes GetString return its
  // default.
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
  void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
  // True for either type, so a key can exist while one getter still gives the default.
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  // There is nothing to flush; the call is only counted.
  bool Save() override { ++saves_; return true; }
  int saveCount() const { return saves_; }
  const std::map<std::string, Value>& values() const { return values_; }

 private:
  std::map<std::string, Value> values_;
  int saves_ = 0;
};

}  // namespace ink
