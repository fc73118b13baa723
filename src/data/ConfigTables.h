#pragma once
// The six table classes; each binds BNDataTable to its record type and names
// the "type" its asset must declare.
#include <vector>

#include "data/BNDataTable.h"
#include "data/ConfigRecords.h"

namespace ink {

class ConfigBattleMap : public BNDataTable<ConfigBattleMapRecord> {
 public:
  static constexpr const char* kTypeName = "ConfigBattleMap";
  static constexpr const char* kAssetPath = "DataTable/ConfigBattleMap";
};

class ConfigFighter : public BNDataTable<ConfigFighterRecord> {
 public:
  static constexpr const char* kTypeName = "ConfigFighter";
  static constexpr const char* kAssetPath = "DataTable/ConfigFighter";
};

class ConfigHeroData : public BNDataTable<HeroDataRecord> {
 public:
  static constexpr const char* kTypeName = "ConfigHeroData";
  static constexpr const char* kAssetPath = "DataTable/ConfigHeroData";
};

class ConfigAI : public BNDataTable<ConfigAIRecord> {
 public:
  static constexpr const char* kTypeName = "ConfigAI";
  static constexpr const char* kAssetPath = "DataTable/ConfigAI";
  // Every row whose diffcult equals difficult, in table order.
  std::vector<ConfigAIRecord> GetAiLevel(int difficult) const;
};

class ConfigGameMode : public BNDataTable<ConfigGameModeRecord> {
 public:
  static constexpr const char* kTypeName = "ConfigGameMode";
  static constexpr const char* kAssetPath = "DataTable/ConfigGameMode";
};

class ConfigDailyMission : public BNDataTable<ConfigDailyMissionRecord> {
 public:
  static constexpr const char* kTypeName = "ConfigDailyMission";
  static constexpr const char* kAssetPath = "DataTable/ConfigDailyMission";
};

}  // namespace ink
