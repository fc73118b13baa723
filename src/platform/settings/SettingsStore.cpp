#include "platform/settings/SettingsStore.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/ui/NoticeQueue.h"

namespace ink {

SettingsService::SettingsService() : store_(std::make_unique<MemorySettingsStore>()) {}
SettingsService::~SettingsService() = default;

void SettingsService::Install(std::unique_ptr<SettingsStore> store) {
  if (store) store_ = std::move(store);
}

SettingsStore& Settings() { return Engine::Get().Service<SettingsService>().store(); }
SettingsStore& Settings(Engine& engine) { return engine.Service<SettingsService>().store(); }

bool InstallSqliteSettings(Engine& engine, const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string error;
  auto store = SqliteSettingsStore::Open(dataDir + "/settings.db", &error);
  if (!store) {
    log::Error("settings: {}; settings and progress will NOT be kept this run", error);
    Notices(engine).Post("Progress cannot be saved this run: the settings file cannot be opened (see inkstrike.log).");
    return false;
  }
  if (!store->movedAsideTo().empty())
    Notices(engine).Post("Your saved progress file was damaged. It was kept as " +
                         std::filesystem::path(store->movedAsideTo()).filename().string() +
                         " and a fresh one was started.");
  engine.Service<SettingsService>().Install(std::move(store));
  return true;
}

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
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
