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

int HeroLevel(const HeroDataRecord& hero) {
  if (GameManager::Exists() && GameManager::I()->isTutorialBattle) return hero.MaxLevel;
  return Settings().GetInt(hero.saveKey + "level", 0);
}

int HeroRankUpped(const HeroDataRecord& hero) { return hero.RankStepOf(HeroLevel(hero)); }

int HeroRank(const HeroDataRecord& hero) { return static_cast<int>(hero.RankAtStep(HeroRankUpped(hero))); }

std::string HeroSkin(const HeroDataRecord& hero) { return hero.SkinAtStep(HeroRankUpped(hero)); }

}  // namespace ink
