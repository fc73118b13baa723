#include "battle/HeroProgress.h"

#include "battle/GameManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/core/Log.h"

namespace ink {

const HeroDataRecord* HeroRecord(int heroIndex) {
  auto& table = ConfigDataManager::configHeroData();
  if (!table || heroIndex < 0 || heroIndex >= static_cast<int>(table->records.size())) {
    log::Error("hero {} is not in the hero table", heroIndex);
    return nullptr;
  }
  return &table->records[static_cast<size_t>(heroIndex)];
}

int HeroLevel(const HeroDataRecord& hero) { return hero.getLevel(); }

int HeroRankUpped(const HeroDataRecord& hero) { return hero.getRank_Upped(); }

int HeroRank(const HeroDataRecord& hero) { return static_cast<int>(hero.getRank()); }

std::string HeroSkin(const HeroDataRecord& hero) { return hero.getSkin(); }

}  // namespace ink
