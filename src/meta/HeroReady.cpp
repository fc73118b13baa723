#include "meta/HeroReady.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "meta/HeroShopRules.h"

namespace ink {

bool CanUpgradeOrUnlockHero() {
  if (!DataManager::Exists() || !GameManager::Exists()) return false;
  DataManager* dm = DataManager::I();
  const int total = GameManager::I()->GetTotalLevel();
  for (int h = 0; h < HeroCount(); ++h) {
    const HeroDataRecord* hero = HeroRecord(h);
    if (!hero) continue;
    const Purse purse{dm->gold(), dm->diamond(), dm->GetFragment(h), total};
    if (hero->getUnlocked()) {
      // The shop's own checks, so the badge shows exactly when its upgrade would go through.
      if (!hero->isShowUpgrade()) continue;
      const HeroDataRecord::CostUpgrade* cost = hero->UpgradeCostAt(HeroLevel(*hero));
      if (cost && !cost->cost.empty() && !CheckUpgrade(*hero, *cost, purse).refused()) return true;
      continue;
    }
    // A price the table does not give is no way in.
    if (!hero->unlockPrice.empty() && !CheckUnlock(*hero, CurrencyType::GEM, purse).refused()) return true;
    if (hero->unlockPrice.size() > 1 && !CheckUnlock(*hero, CurrencyType::FRAGMENT, purse).refused()) return true;
  }
  return false;
}

}  // namespace ink
