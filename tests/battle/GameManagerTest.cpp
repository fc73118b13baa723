/*
 * Checks how the game manager draws opponents, counts campaign levels, ends a survival run and
 * resets between matches. Each draw must skip the current hero and the opponents listed in
 * arcadeLastEnemy, and leaves its result in npc, so the tests fill that list first and read npc
 * afterwards. Hero, difficulty and campaign target go through the settings store, which the tests
 * also read and write directly. The last test changes scene and expects the same manager instance
 * to remain.
 */
#include <algorithm>
#include <set>

#include "BattleTestSupport.h"

namespace ink::test {
namespace {

class GameManagerTest : public BattleTest {};

struct PickCase {
  int hero;
  std::vector<int32_t> beaten;
};

class RandomNewEnemyTest : public BattleTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RandomNewEnemyTest, NeverPicksTheHeroIndexOrABeatenOpponent) {
  const PickCase& c = GetParam();
  const int rows = static_cast<int>(ConfigDataManager::configFighterNPC()->records.size());
  gm->SetPlayer(c.hero);
  gm->arcadeLastEnemy = c.beaten;
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    // Clearing to -1 before each draw makes a call that picks nothing fail the range check instead
    // of passing on the previous pick.
    gm->npc = -1;
    gm->RandomNewEnemy();
    ASSERT_GE(gm->npc, 0);
    ASSERT_LT(gm->npc, rows);
    ASSERT_NE(gm->npc, c.hero);
    ASSERT_EQ(std::count(c.beaten.begin(), c.beaten.end(), gm->npc), 0) << "picked beaten opponent " << gm->npc;
    seen.insert(gm->npc);
  }
  // Every remaining candidate can come up: the draw spans the whole list.
  int candidates = 0;
  // A hero who is also in the beaten list is left out once, not twice: hero 10 with {10, 11, 12,
  // 13} leaves rows - 4 candidates.
  for (int i = 0; i < rows; ++i)
    if (i != c.hero && std::count(c.beaten.begin(), c.beaten.end(), i) == 0) ++candidates;
  // Comparing sizes is enough, because the asserts in the loop already kept everything outside the
  // candidate set out of seen.
  EXPECT_EQ(static_cast<int>(seen.size()), candidates);
}

INSTANTIATE_TEST_SUITE_P(Cases, RandomNewEnemyTest,
                         ::testing::Values(PickCase{0, {}}, PickCase{3, {0, 1, 2, 4}}, PickCase{10, {10, 11, 12, 13}},
                                           PickCase{21, {0, 5, 9, 20}}));

TEST_F(GameManagerTest, RandomNewEnemyWithOneCandidateLeftAlwaysPicksIt) {
  gm->SetPlayer(0);
  gm->arcadeLastEnemy.clear();
  const int rows = static_cast<int>(ConfigDataManager::configFighterNPC()->records.size());
  for (int i = 1; i < rows; ++i)
    if (i != 7) gm->arcadeLastEnemy.push_back(i);
  for (int i = 0; i < 20; ++i) {
    gm->RandomNewEnemy();
    EXPECT_EQ(gm->npc, 7);
  }
}

TEST_F(GameManagerTest, RandomNewEnemyWithNoCandidateKeepsTheOpponentAndSaysWhy) {
  gm->SetPlayer(0);
  const int rows = static_cast<int>(ConfigDataManager::configFighterNPC()->records.size());
  gm->arcadeLastEnemy.clear();
  for (int i = 1; i < rows; ++i) gm->arcadeLastEnemy.push_back(i);
  // 5 is itself on the beaten list, so finding it afterwards shows the field was left alone, not
  // drawn again.
  gm->npc = 5;
  gm->RandomNewEnemy();
  EXPECT_EQ(gm->npc, 5);
  EXPECT_NE(logText.find("no opponent left to pick"), std::string::npos) << logText;
}

TEST_F(GameManagerTest, GetLevelCurrentUsesTheFactorFourteen) {
  // The number is level + 14 * map, so {3, 2} gives 3 + 28 = 31 and {14, 9} gives 14 + 126 = 140.
  struct { int level, map, expected; } cases[] = {{0, 0, 0}, {14, 0, 14}, {0, 1, 14}, {3, 2, 31}, {14, 9, 140}};
  for (auto& c : cases) EXPECT_EQ(GameManager::GetLevelCurrent(c.level, c.map), c.expected) << c.level << "," << c.map;
  // Level 14 of one map and level 0 of the next give the same number.
  EXPECT_EQ(GameManager::GetLevelCurrent(14, 2), GameManager::GetLevelCurrent(0, 3));
  Settings().SetInt("campaign.target.level", 5);
  Settings().SetInt("campaign.target.map", 2);
  EXPECT_EQ(gm->GetTotalLevel(), 33);
}

TEST_F(GameManagerTest, SurvivalRunEndsAfterFourBeatenOpponents) {
  gm->SetPlayer(2);
  gm->ResetNewMatch();
  std::vector<bool> endAfter;
  for (int beaten = 0; beaten < 6; ++beaten) {
    // The check runs before NextEnemy, so entry n is the answer after n opponents have been
    // passed.
    endAfter.push_back(gm->CheckEndSurvivalMode());
    gm->NextEnemy();
  }
  // The end is reported at exactly four and is false again at five, so a caller has to ask after
  // every win.
  EXPECT_EQ(endAfter, (std::vector<bool>{false, false, false, false, true, false}));
  // The chain of opponents never repeats and never holds the hero.
  std::set<int32_t> unique(gm->arcadeLastEnemy.begin(), gm->arcadeLastEnemy.end());
  EXPECT_EQ(unique.size(), gm->arcadeLastEnemy.size());
  EXPECT_EQ(unique.count(2), 0u);
  EXPECT_EQ(gm->defaultViewIndex, ViewIndex::PrepareFightView);
}

TEST_F(GameManagerTest, MatchResetsClearTheRun) {
  gm->arcadeLastEnemy = {1, 2};
  gm->currentHP = 77;
  gm->totalBonus = 9;
  gm->ClearToMenu();
  EXPECT_TRUE(gm->arcadeLastEnemy.empty());
  EXPECT_EQ(gm->currentHP, 0);
  EXPECT_EQ(gm->totalBonus, 0);
  EXPECT_EQ(gm->defaultViewIndex, ViewIndex::SelectMapView);
  gm->arcadeLastEnemy = {1};
  gm->currentHP = 5;
  gm->ResetVernusMatch();
  EXPECT_TRUE(gm->arcadeLastEnemy.empty());
  EXPECT_EQ(gm->currentHP, 0);
  EXPECT_EQ(gm->defaultViewIndex, ViewIndex::PrepareFightView);
}

TEST_F(GameManagerTest, HeroAndDifficultyLiveInTheSettingsStore) {
  EXPECT_EQ(gm->player(), 0);
  EXPECT_EQ(gm->dif(), 0);
  gm->SetPlayer(4);
  gm->SetDif(1);
  EXPECT_EQ(Settings().GetInt("player.current", -1), 4);
  EXPECT_EQ(Settings().GetInt("dif.current", -1), 1);
  // Writing the store behind the manager's back must show up in player(), which rules out a cached
  // copy of the hero index.
  Settings().SetInt("player.current", 6);
  EXPECT_EQ(gm->player(), 6);
}

TEST_F(GameManagerTest, SurvivesSceneChangesExactlyOnce) {
  engine.LoadSceneNow(SceneIndex::Battle);
  EXPECT_EQ(GameManager::I(), gm);
  EXPECT_EQ(gm->gameObject()->scene(), engine.persistentScene());
}

}  // namespace
}  // namespace ink::test
