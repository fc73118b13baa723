// Which row of the AI table an opponent fights with.
#include <gtest/gtest.h>

#include "../BattleTestSupport.h"
#include "data/save/DataManager.h"

namespace ink::test {
namespace {

class EnemyAILevelTest : public BattleTest {};

TEST_F(EnemyAILevelTest, StoryChapterAndDifficultySetTheLevel) {
  // The level is chapter plus dif, capped at 9: chapter 3 with dif 1 gives 4, while chapter 9 with
  // dif 1 would give 10 and stays at 9.
  struct Case {
    int chapter, dif, expected;
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {3, 0, 3}, {3, 1, 4}, {8, 1, 9}, {9, 1, 9}, {12, 0, 9}, {12, 1, 9}};
  for (const Case& c : cases) {
    GameManager::I()->mapSelected = c.chapter;
    gm->SetDif(c.dif);
    gm->gameDifficult = GameDifficult::HELL;  // the mode difficulty does not enter
    gm->SetEnemyAI();
    EXPECT_EQ(gm->enemyAILv, c.expected) << "chapter " << c.chapter << " dif " << c.dif;
    EXPECT_EQ(gm->GetEnemyAILevel(), c.expected);
  }
}

TEST_F(EnemyAILevelTest, TheTutorialAlwaysFightsLevelThree) {
  // Neither this 8 nor a tournament round's level equals 3, so a result of 3 can only come from
  // the tutorial rule.
  gm->enemyAILv = 8;
  gm->isTutorialBattle = true;
  EXPECT_EQ(gm->GetEnemyAILevel(), 3);
  gm->gameMode = GameMode::TOURNAMENT;
  EXPECT_EQ(gm->GetEnemyAILevel(), 3) << "the tutorial comes first";
}

TEST_F(EnemyAILevelTest, TournamentRoundsPickTheirLevels) {
  gm->gameMode = GameMode::TOURNAMENT;
  gm->enemyAILv = 1;
  const int expected[] = {2, 4, 9, 9, 1, 1};  // Completed and Lose fall back to enemyAILv
  for (int round = 0; round < 6; ++round) {
    GameManager::I()->tournamentRound = round;
    EXPECT_EQ(gm->GetEnemyAILevel(), expected[round]) << "round " << round;
  }
  gm->gameMode = GameMode::VERSUS;
  // Round 2 would give level 9 in a tournament, so the 1 expected next shows that versus mode
  // reads enemyAILv and ignores the round.
  GameManager::I()->tournamentRound = 2;
  EXPECT_EQ(gm->GetEnemyAILevel(), 1) << "the round matters only in a tournament";
}

}  // namespace
}  // namespace ink::test
