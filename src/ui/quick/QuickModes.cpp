/*
 * Answers what the quick-mode screens ask of the config tables and the settings, and launches the
 * fight they set up. The lookups keep no state and turn a missing table or row into zero or an
 * empty result. PlayQuickMatch is the part with side effects: it writes the choices to GameManager
 * and the save, then opens the booster dialog or starts the fight.
 */
#include "ui/quick/QuickModes.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigRecords.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/settings/SettingsStore.h"
#include "ui/DialogManager.h"
#include "ui/ViewIndex.h"

namespace ink::quick {

const char* DifficultyName(GameDifficult d) {
  switch (d) {
    case GameDifficult::EASY: return "EASY";
    case GameDifficult::MEDIUM: return "MEDIUM";
    case GameDifficult::HARD: return "HARD";
    case GameDifficult::HELL: return "HELL";
  }
  return "EASY";
}

GameDifficult NextDifficulty(GameDifficult d) {
  // HELL is 3, so (3 + 1) % 4 gives 0, which is EASY again.
  return static_cast<GameDifficult>((static_cast<int>(d) + 1) % 4);
}

int ShownReward(GameMode mode, GameDifficult d) {
  if (mode == GameMode::SURVIVAL) return 0;
  const ConfigGameModeRecord* row = GameManager::ModeRecord(mode, d);
  return row ? row->reward : 0;
}

std::string RewardLabel(GameMode mode, GameDifficult d) {
  if (mode == GameMode::SURVIVAL) return "x???";
  return "x " + std::to_string(ShownReward(mode, d));
}

bool HeroUnlocked(const HeroDataRecord& hero) {
  // A stored value wins over the table: a stored 0 locks a hero that is unlocked by default.
  return Settings().GetInt(hero.saveKey + "unlock", hero.isUnockDefault ? 1 : 0) == 1;
}

std::vector<int> HeroListOrder() {
  std::vector<int> order;
  const auto& table = ConfigDataManager::configHeroData();
  if (!table) return order;
  const int n = static_cast<int>(table->records.size());
  // Pass 0 takes the unlocked rows and pass 1 the locked ones. With rows 0 to 3 and only 0 and 2
  // unlocked, the order is 0, 2, 1, 3. No row is dropped, which OrderCards needs to accept the
  // order.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i)
      if (HeroUnlocked(table->records[static_cast<size_t>(i)]) == (pass == 0)) order.push_back(i);
  return order;
}

int ArenaCount() {
  const auto& maps = ConfigDataManager::configBattleMap();
  return maps ? static_cast<int>(maps->records.size()) : 0;
}

std::string ArenaName(int index) {
  const auto& maps = ConfigDataManager::configBattleMap();
  if (!maps || index < 0 || index >= static_cast<int>(maps->records.size())) return "";
  return maps->records[static_cast<size_t>(index)].name;
}

void PlayQuickMatch(GameMode mode, GameDifficult d, int hero) {
  GameManager* gm = GameManager::I();
  gm->gameMode = mode;
  gm->gameDifficult = d;  // the result view pays by it: what the screen showed
  gm->quickMatch = true;
  gm->SetPlayer(hero);
  // Values left from an earlier run are cleared before the fight; totalBonus, for one, is read by
  // the result view.
  gm->currentHP = 0;
  gm->totalBonus = 0;
  gm->arcadeLastEnemy.clear();
  if (DataManager::Exists()) {
    DataManager::I()->saveData.lastHeroChoose = hero;
    DataManager::I()->SaveGameData();
  }
  log::Info("quick fight: {} at {}, hero {}", static_cast<int>(mode), DifficultyName(d), hero);
  // The booster dialog, where there is one, starts the fight from its own button.
  if (mode != GameMode::TRANING && DialogManager::Exists() &&
      ContentResources(gm->engine()).Exists(std::string("UI/") + DialogTemplate(DialogIndex::BoosterDialog))) {
    DialogManager::Show(DialogIndex::BoosterDialog);
    return;
  }
  gm->OnPlay();
}

}  // namespace ink::quick
