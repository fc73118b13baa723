/*
 * Fills the current engine's set of table pointers from parsed JSON assets. Init picks the
 * resource store and calls LoadAll, which empties the set and loads table after table through
 * LoadTable. That hands each parsed asset to ReadTableJson, which checks the declared type before
 * any record is read. Failures collect in an AssetErrors and end up as one text in lastError_.
 */
#include "data/ConfigDataManager.h"

#include "data/ContentResources.h"
#include "platform/core/Engine.h"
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
  // The string test comes first because get<std::string>() throws on any other JSON type.
  if (!t->is_string() || t->get<std::string>() != typeName) {
    errors.Add(file, "type", std::string("expected \"") + typeName + "\", found " + t->dump());
    return false;
  }
  return read(j);
}

namespace {

template <class Table>
bool LoadInto(std::shared_ptr<Table>& slot, ResourceStore& store, AssetErrors& errors) {
  // A failed load stores nullptr in the slot, and the false result stops the && chain in LoadAll.
  slot = ConfigDataManager::LoadTable<Table>(store, errors);
  return slot != nullptr;
}

}  // namespace

LoadedTables& ConfigDataManager::Tables() { return Engine::Get().Service<LoadedTables>(); }

bool ConfigDataManager::LoadAll(ResourceStore& store, AssetErrors& errors) {
  // Clearing first means a failed reload leaves no table from an earlier load beside the new ones.
  Clear();
  LoadedTables& t = Tables();
  // In boot order; the first failure leaves it and every later table empty.
  return LoadInto(t.configBattleMap, store, errors) && LoadInto(t.configFighterNPC, store, errors) &&
         LoadInto(t.configHeroData, store, errors) && LoadInto(t.configAI, store, errors) &&
         LoadInto(t.configGameMode, store, errors) && LoadInto(t.configDailyMission, store, errors);
}

bool ConfigDataManager::IsLoaded() {
  const LoadedTables& t = Tables();
  return t.configBattleMap && t.configFighterNPC && t.configHeroData && t.configAI && t.configGameMode &&
         t.configDailyMission;
}

// Drops only this set's references; a reader holding its own shared_ptr keeps its table alive.
void ConfigDataManager::Clear() { Tables() = LoadedTables{}; }

bool ConfigDataManager::Init(std::function<void()> callBack) {
  ResourceStore& store = store_ ? *store_ : ContentResources(engine());
  AssetErrors errors;
  lastError_.clear();
  if (!LoadAll(store, errors)) {
    lastError_ = errors.empty() ? std::string("data tables could not be loaded") : errors.Join("\n");
    log::Error("data tables not loaded: {}", lastError_);
    return false;
  }
  // LoadAll succeeded, so all six pointers dereferenced below are set.
  const LoadedTables& t = Tables();
  log::Info("data tables loaded: {} arenas, {} opponents, {} heroes, {} AI rows, {} game modes, {} daily missions",
            t.configBattleMap->records.size(), t.configFighterNPC->records.size(), t.configHeroData->records.size(),
            t.configAI->records.size(), t.configGameMode->records.size(), t.configDailyMission->records.size());
  if (callBack) callBack();
  return true;
}

}  // namespace ink
