/*
 * Looks up rows of the hero, opponent and arena tables by index, and passes on the progress values
 * that a hero row works out itself.
 */
#include "battle/HeroProgress.h"

#include "battle/GameManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/core/Log.h"

namespace ink {

const HeroDataRecord* HeroRecord(int heroIndex) {
  auto& table = ConfigDataManager::configHeroData();
  // The range is checked on the signed index, because a negative one cast to size_t would become a
  // huge position. With 5 rows, 0 to 4 pass; a table not yet loaded ends in the same logged
  // nullptr.
  if (!table || heroIndex < 0 || heroIndex >= static_cast<int>(table->records.size())) {
    log::Error("hero {} is not in the hero table", heroIndex);
    return nullptr;
  }
  // Points into the table's own vector, so it holds only while the records stay in place.
  return &table->records[static_cast<size_t>(heroIndex)];
}

int HeroCount() {
  auto& table = ConfigDataManager::configHeroData();
  return table ? static_cast<int>(table->records.size()) : 0;
}

const ConfigFighterRecord* OpponentRecord(int npc) {
  auto& table = ConfigDataManager::configFighterNPC();
  if (!table || npc < 0 || npc >= static_cast<int>(table->records.size())) {
    log::Error("opponent {} is not in the opponent table", npc);
    return nullptr;
  }
  return &table->records[static_cast<size_t>(npc)];
}

const ConfigBattleMapRecord* ArenaRecord(int map) {
  auto& table = ConfigDataManager::configBattleMap();
  if (!table || map < 0 || map >= static_cast<int>(table->records.size())) {
    log::Error("arena {} is not in the arena table", map);
    return nullptr;
  }
  return &table->records[static_cast<size_t>(map)];
}

int HeroLevel(const HeroDataRecord& hero) { return hero.getLevel(); }

int HeroRankUpped(const HeroDataRecord& hero) { return hero.getRank_Upped(); }

int HeroRank(const HeroDataRecord& hero) { return static_cast<int>(hero.getRank()); }

std::string HeroSkin(const HeroDataRecord& hero) { return hero.getSkin(); }

}  // namespace ink
