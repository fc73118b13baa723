#pragma once
// Loads the six static data tables once at boot and holds them for the run of
// the current engine (each engine, so each test, has its own). Readers use the
// accessors: ConfigDataManager::configHeroData()->records[i].
#include <functional>
#include <memory>
#include <string>

#include "data/ConfigTables.h"
#include "platform/core/Singleton.h"
#include "platform/resources/AssetErrors.h"

namespace ink {

class ResourceStore;

// The loaded tables of one engine; empty until loaded.
struct LoadedTables {
  std::shared_ptr<ConfigBattleMap> configBattleMap;
  std::shared_ptr<ConfigFighter> configFighterNPC;
  std::shared_ptr<ConfigHeroData> configHeroData;
  std::shared_ptr<ConfigAI> configAI;
  std::shared_ptr<ConfigGameMode> configGameMode;
  std::shared_ptr<ConfigDailyMission> configDailyMission;
};

class ConfigDataManager : public SingletonMono<ConfigDataManager> {
 public:
  // The current engine's tables (a null pointer until loaded).
  static LoadedTables& Tables();
  static std::shared_ptr<ConfigBattleMap>& configBattleMap() { return Tables().configBattleMap; }
  static std::shared_ptr<ConfigFighter>& configFighterNPC() { return Tables().configFighterNPC; }
  static std::shared_ptr<ConfigHeroData>& configHeroData() { return Tables().configHeroData; }
  static std::shared_ptr<ConfigAI>& configAI() { return Tables().configAI; }
  static std::shared_ptr<ConfigGameMode>& configGameMode() { return Tables().configGameMode; }
  static std::shared_ptr<ConfigDailyMission>& configDailyMission() { return Tables().configDailyMission; }

  // Loads the tables in order. A missing or malformed table stops the loading:
  // its reference and the later ones stay empty, the problem (asset and field)
  // is logged and kept in lastError(), callBack is not called and the result
  // is false. Otherwise callBack (when given) runs before Init returns true.
  bool Init(std::function<void()> callBack = {});
  const std::string& lastError() const { return lastError_; }

  // The same loading without a component, for tools and tests (into the current engine).
  static bool LoadAll(ResourceStore& store, AssetErrors& errors);
  static bool IsLoaded();
  static void Clear();

  // One table asset of class Table; nullptr (and errors) when it is missing,
  // declares another table type, or has a missing or mistyped field.
  template <class Table> static std::shared_ptr<Table> LoadTable(ResourceStore& store, AssetErrors& errors);

  // Where Init reads from; default: ContentResources() of the engine.
  void SetResourceStore(ResourceStore* store) { store_ = store; }

 private:
  ResourceStore* store_ = nullptr;
  std::string lastError_;
};

// Reads a table asset already parsed; shared by the loader and the content checker.
bool ReadTableJson(const Json& j, const char* typeName, const std::string& file, AssetErrors& errors,
                   const std::function<bool(const Json&)>& read);

}  // namespace ink

#include "platform/resources/ResourceStore.h"

template <class Table>
std::shared_ptr<Table> ink::ConfigDataManager::LoadTable(ResourceStore& store, AssetErrors& errors) {
  const Json* j = store.LoadJson(Table::kAssetPath, errors);
  if (!j) return nullptr;
  auto table = std::make_shared<Table>();
  std::string file = store.FilePath(Table::kAssetPath);
  bool ok = ReadTableJson(*j, Table::kTypeName, file, errors,
                          [&](const Json& json) { return ReadRecord(json, *table, errors, file, true); });
  return ok ? table : nullptr;
}
