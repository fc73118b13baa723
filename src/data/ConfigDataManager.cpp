#include "data/ConfigDataManager.h"

#include "data/ContentResources.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

bool ReadTableJson(const Json& j, const char* typeName, const std::string& file, AssetErrors& errors,
                   const std::function<bool(const Json&)>& read) {
  if (!j.is_object()) {
    errors.Add(file, "", std::string("expected a ") + typeName + " table object");
    return false;
  }
  auto t = j.find("type");
  if (t == j.end()) {
    errors.Add(file, "type", std::string("missing field (expected \"") + typeName + "\")");
    return false;
  }
  if (!t->is_string() || t->get<std::string>() != typeName) {
    errors.Add(file, "type", std::string("expected \"") + typeName + "\", found " + t->dump());
    return false;
  }
  return read(j);
}

namespace {

template <class Table>
bool LoadInto(std::shared_ptr<Table>& slot, ResourceStore& store, AssetErrors& errors) {
  slot = ConfigDataManager::LoadTable<Table>(store, errors);
  return slot != nullptr;
}

}  // namespace

bool ConfigDataManager::LoadAll(ResourceStore& store, AssetErrors& errors) {
  Clear();
  // In boot order; the first failure leaves it and every later table empty.
  return LoadInto(configBattleMap, store, errors) && LoadInto(configFighterNPC, store, errors) &&
         LoadInto(configHeroData, store, errors) && LoadInto(configAI, store, errors) &&
         LoadInto(configGameMode, store, errors) && LoadInto(configDailyMission, store, errors);
}

bool ConfigDataManager::IsLoaded() {
  return configBattleMap && configFighterNPC && configHeroData && configAI && configGameMode && configDailyMission;
}

void ConfigDataManager::Clear() {
  configBattleMap.reset();
  configFighterNPC.reset();
  configHeroData.reset();
  configAI.reset();
  configGameMode.reset();
  configDailyMission.reset();
}

bool ConfigDataManager::Init(std::function<void()> callBack) {
  ResourceStore& store = store_ ? *store_ : ContentResources(engine());
  AssetErrors errors;
  lastError_.clear();
  if (!LoadAll(store, errors)) {
    lastError_ = errors.empty() ? std::string("data tables could not be loaded") : errors.Join("\n");
    log::Error("data tables not loaded: {}", lastError_);
    return false;
  }
  log::Info("data tables loaded: {} arenas, {} opponents, {} heroes, {} AI rows, {} game modes, {} daily missions",
            configBattleMap->records.size(), configFighterNPC->records.size(), configHeroData->records.size(),
            configAI->records.size(), configGameMode->records.size(), configDailyMission->records.size());
  if (callBack) callBack();
  return true;
}

}  // namespace ink
