/*
 * Gives access to the engine's current settings store, which starts in memory until Install swaps
 * it, and holds the in-memory store's typed reads.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/MemorySettingsStore.h"

namespace ink {

SettingsService::SettingsService() : store_(std::make_unique<MemorySettingsStore>()) {}
SettingsService::~SettingsService() = default;

void SettingsService::Install(std::unique_ptr<SettingsStore> store) {
  // Null is ignored, so store() keeps an object to return. A swap destroys the old store and
  // copies no values across.
  if (store) store_ = std::move(store);
}

SettingsStore& Settings() { return Engine::Get().Service<SettingsService>().store(); }
SettingsStore& Settings(Engine& engine) { return engine.Service<SettingsService>().store(); }

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null for the other type, so a stored text "5" is not converted to a number.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

}  // namespace ink
