#pragma once
// The integer settings the battle reads and writes ("player.current",
// "dif.current", hero levels). An in-memory store until the device settings
// store is installed with SetSettingsStore.
#include <map>
#include <memory>
#include <string>

namespace ink {

class IntSettings {
 public:
  virtual ~IntSettings() = default;
  virtual int GetInt(const std::string& key, int defaultValue) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
};

class MemoryIntSettings final : public IntSettings {
 public:
  int GetInt(const std::string& key, int defaultValue) const override {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
  }
  void SetInt(const std::string& key, int value) override { values_[key] = value; }

 private:
  std::map<std::string, int> values_;
};

// The current engine's store.
IntSettings& Settings();
void SetSettingsStore(std::shared_ptr<IntSettings> store);

}  // namespace ink
