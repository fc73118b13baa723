#include "battle/stats/OpponentStats.h"

#include "battle/BaseCharacter.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "data/save/DataManager.h"
#include "meta/SelectMapView.h"

namespace ink {

OpponentStatInputs CurrentOpponentStatInputs() {
  OpponentStatInputs in;
  in.storyLevel = GameManager::GetLevelCurrent(SelectMapView::LevelSelected, SelectMapView::MapSelected);
  in.storyMap = SelectMapView::MapSelected;
  if (GameManager::Exists()) {
    GameManager* gm = GameManager::I();
    in.tournament = gm->gameMode == GameMode::TOURNAMENT;
    in.dif = gm->dif();
    in.tutorial = gm->isTutorialBattle;
  }
  if (in.tournament && DataManager::Exists()) in.round = DataManager::I()->tournamentData.roundCurrent;
  if (InGameManager* battle = InGameManager::Find(); battle && battle->playerP1) in.playerMaxHP = battle->playerP1->maxHP;
  return in;
}

}  // namespace ink
