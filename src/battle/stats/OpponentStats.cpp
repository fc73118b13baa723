/*
 * Gathers the inputs of the opponent's stat formulas from the two managers; whatever has no source
 * yet keeps the struct's default.
 */
#include "battle/stats/OpponentStats.h"

#include "battle/BaseCharacter.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"

namespace ink {

OpponentStatInputs CurrentOpponentStatInputs() {
  OpponentStatInputs in;
  if (GameManager::Exists()) {
    GameManager* gm = GameManager::I();
    in.storyLevel = GameManager::GetLevelCurrent(gm->levelSelected, gm->mapSelected);
    in.storyMap = gm->mapSelected;
    in.tournament = gm->gameMode == GameMode::TOURNAMENT;
    in.dif = gm->dif();
    in.tutorial = gm->isTutorialBattle;
    // Outside a tournament the round keeps its default, so an old round cannot leak in.
    if (in.tournament) in.round = gm->tournamentRound;
  }
  if (InGameManager* battle = InGameManager::Find(); battle && battle->playerP1) in.playerMaxHP = battle->playerP1->maxHP;
  return in;
}

}  // namespace ink
