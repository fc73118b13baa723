#pragma once
// The key/value settings store: integers and texts under text keys. Changes
// are visible at once; Save() makes them durable (flush). Reading a key with
// the other type, or a missing key, gives the default.
//
// Game code reaches the engine's store with Settings(). The app installs the
// SQLite store for the data folder (platform/sqlite); a fresh engine starts
// with an in-memory one.
#include <memory>
#include <string>

namespace ink {

class Engine;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every change so far durable; false (after logging why) when it could not.
  virtual bool Save() = 0;
};

// Engine service holding the current store.
class SettingsService {
 public:
  SettingsService();
  ~SettingsService();
  SettingsStore& store() { return *store_; }
  void Install(std::unique_ptr<SettingsStore> store);

 private:
  std::unique_ptr<SettingsStore> store_;
};

// The current engine's settings store.
SettingsStore& Settings();
SettingsStore& Settings(Engine& engine);

}  // namespace ink
