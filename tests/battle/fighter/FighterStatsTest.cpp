// Stat formulas of a power level, the opponent's columns, loading a power
// level into the player's fighter (boosts, survival carry) and transforming.
#include <gtest/gtest.h>

#include "../BattleTestSupport.h"
#include "battle/stats/OpponentStats.h"
#include "data/CharacterInfo.h"
#include "data/save/DataManager.h"

namespace ink::test {
namespace {

// Checks how a level, a story position or a tournament round turns a fighter's base HP, ki and
// speed into battle values, first on plain CharacterInfo objects and then on live fighters. Small
// builders prepare the base values and the opponent's inputs. The battle tests edit the power
// level data, load or transform, and read the maxima and current values that result. Boosts, game
// mode, round and carried HP live in the game manager and are read during the load, so they have
// to be set before it.
CharacterInfo Asset(int32_t hp, float ki, Vector2 spd = {100, 80}) {
  CharacterInfo c;
  c.maxHP = hp;
  c.maxKI = ki;
  c.moveSpd = spd;
  return c;
}

TEST(CharacterInfoStats, LevelZeroIsTheAssetAndLevelTenAddsTheDesignedShare) {
  CharacterInfo c = Asset(500, 100, {200, 150});
  EXPECT_EQ(c.getMaxHP(0), 500);
  EXPECT_FLOAT_EQ(c.getMaxKI(0), 100);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_X(0), 200);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_Y(0), 150);
  // At level 10 the added shares are the whole base for HP, half of it for ki and a tenth for
  // speed: 500 + 500, 100 + 50, 200 + 20.
  EXPECT_EQ(c.getMaxHP(10), 1000);
  EXPECT_FLOAT_EQ(c.getMaxKI(10), 150);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_X(10), 220);
  // Truncation: 333 x 3 x 0.1 = 99.9 -> 99; 90 x 3 x 0.05 = 13.5 -> 13.
  EXPECT_EQ(Asset(333, 90).getMaxHP(3), 432);
  EXPECT_FLOAT_EQ(Asset(333, 90).getMaxKI(3), 103);
}

// The rows with an assetHP of 900 expect results that owe nothing to it: fixed values at S = 0 and
// 1, and a share of the player's HP in a tournament.
struct NpcHpCase {
  const char* what;
  OpponentStatInputs in;
  int32_t assetHP;
  int32_t expected;
};

class OpponentHp : public ::testing::TestWithParam<NpcHpCase> {};

TEST_P(OpponentHp, FollowsTheStoryOrTournamentColumn) {
  const NpcHpCase& c = GetParam();
  EXPECT_EQ(Asset(c.assetHP, 100).getMaxHP_NPC(c.in), c.expected) << c.what;
}

// storyLevel is the running S across maps, not the level within a map; storyMap is passed
// separately because it changes the divisor, as in the S = 17 row.
OpponentStatInputs Story(int s, int map = 0, int dif = 0, bool tutorial = false) {
  OpponentStatInputs in;
  in.storyLevel = s;
  in.storyMap = map;
  in.dif = dif;
  in.tutorial = tutorial;
  return in;
}
OpponentStatInputs Tour(int round, int playerHP) {
  OpponentStatInputs in;
  in.tournament = true;
  in.round = round;
  in.playerMaxHP = playerHP;
  in.storyLevel = 30;  // ignored in a tournament
  return in;
}

// Tournament rows take 0.75, 1.1, 0.85, 0.9 and 1.0 of the player's HP; 501 x 0.9 = 450.9 gives
// 450, so the fraction is dropped. The tiny asset reaches 10 + trunc(0.5 x 20) = 20 and is raised
// to 100. Hard doubles the S = 2 result but leaves the fixed value of S = 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpponentHp,
    ::testing::Values(NpcHpCase{"S = 0", Story(0), 900, 100}, NpcHpCase{"S = 1", Story(1), 900, 100},
                      NpcHpCase{"S = 0 tutorial", Story(0, 0, 0, true), 900, 400},
                      NpcHpCase{"S = 1 tutorial", Story(1, 0, 0, true), 900, 400},
                      NpcHpCase{"S = 1 hard is still fixed", Story(1, 0, 1), 900, 100},
                      // 400 + trunc(0.5 x 800) = 800
                      NpcHpCase{"S = 2 map 0", Story(2), 400, 800},
                      NpcHpCase{"S = 2 hard doubles", Story(2, 0, 1), 400, 1600},
                      // map 1, level 3: S = 17; 200 + trunc(0.5 / 2.5 x 3400) = 880
                      NpcHpCase{"S = 17 map 1", Story(17, 1), 200, 880},
                      NpcHpCase{"a tiny asset is floored", Story(2), 10, 100},
                      NpcHpCase{"round of sixteen", Tour(0, 500), 900, 375},
                      NpcHpCase{"quarter final", Tour(1, 500), 900, 550},
                      NpcHpCase{"semi final", Tour(2, 500), 900, 425},
                      NpcHpCase{"final", Tour(3, 501), 900, 450},
                      NpcHpCase{"completed", Tour(4, 501), 900, 501}));

TEST(CharacterInfoStats, OpponentKiAndSpeedColumns) {
  CharacterInfo c = Asset(300, 120, {100, 50});
  EXPECT_FLOAT_EQ(c.getMaxKI_NPC(Story(0)), 120);
  // Five story levels add half of the base ki, 120 + 60; ten add a fifth to each speed below.
  EXPECT_FLOAT_EQ(c.getMaxKI_NPC(Story(5)), 180);
  EXPECT_FLOAT_EQ(Asset(300, 40).getMaxKI_NPC(Story(1)), 100) << "floored at 100";
  EXPECT_FLOAT_EQ(c.getMoveSpeed_X_NPC(Story(10)), 120);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_Y_NPC(Story(10)), 60);
  // Tournament: trunc(C x 50) + 150 / 200 / 150.
  EXPECT_FLOAT_EQ(c.getMaxKI_NPC(Tour(0, 0)), 150);
  // Round 3 gives 3 x 50 + 150 = 300. The base of 120 plays no part, just as the base speeds do
  // not in the next two lines.
  EXPECT_FLOAT_EQ(c.getMaxKI_NPC(Tour(3, 0)), 300);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_X_NPC(Tour(2, 0)), 300);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_Y_NPC(Tour(1, 0)), 200);
}

class PowerLevelTest : public BattleTest {
 protected:
  // Reloads the player's first power level from a known asset at Level 0.
  void Reload(int32_t hp, float ki) {
    PlayerControl* p = player();
    // Level 0 takes the asset unscaled, so what the tests read comes from boosts and carried HP
    // alone.
    p->Level = 0;
    p->currentPowerLevel = 0;
    p->levelPowerInfo[0].maxHP = hp;
    p->levelPowerInfo[0].maxKI = ki;
    p->LoadLevelPower();
  }
};

TEST_F(PowerLevelTest, BoostsApplyToTheFirstLoadAndAreThenCleared) {
  StartBattle(0, 0, 0);
  gm->BoostHp = true;
  gm->BoostKi = true;
  Reload(400, 100);
  // The HP boost makes 400 x 1.5 = 600, and the fighter starts full. The ki boost fills the bar to
  // 100, where an unboosted load starts at half, 50.
  EXPECT_EQ(player()->maxHP, 600);
  EXPECT_EQ(player()->HP(), 600);
  EXPECT_FLOAT_EQ(player()->KI(), 100);
  EXPECT_FALSE(gm->BoostHp);
  EXPECT_FALSE(gm->BoostKi);
  Reload(400, 100);  // the next battle: no boost left
  EXPECT_EQ(player()->maxHP, 400);
  EXPECT_FLOAT_EQ(player()->KI(), 50);
}

TEST_F(PowerLevelTest, SurvivalCarriesHpDoubledByTheHpBoost) {
  StartBattle(0, 0, 0);
  gm->gameMode = GameMode::SURVIVAL;
  gm->currentHP = 300;
  gm->BoostHp = true;
  Reload(1000, 100);
  EXPECT_EQ(player()->maxHP, 1500);
  // The boost acts twice here: the maximum goes from 1000 to 1500, and the carried 300 doubles to
  // 600.
  EXPECT_EQ(player()->HP(), 600);
  // Written again so that both loads start from the same carry; the first one has used up the
  // boost, so 300 is now taken as it is.
  gm->currentHP = 300;
  Reload(1000, 100);
  EXPECT_EQ(player()->HP(), 300);
  gm->currentHP = 0;  // the first fight of a run starts full
  Reload(1000, 100);
  EXPECT_EQ(player()->HP(), 1000);
}

TEST_F(PowerLevelTest, TransformationRaisesHpByTheGainInMaximum) {
  StartBattle(0, 0, 0);
  PlayerControl* p = player();
  p->Level = 0;
  // Fills a missing second entry with a copy of the first and cuts a longer list to two, so the
  // second PowerUpLevel below really is beyond the last level.
  p->levelPowerInfo.resize(2, p->levelPowerInfo[0]);
  p->levelPowerInfo[0].maxHP = 100;
  p->levelPowerInfo[1].maxHP = 150;
  p->levelPowerInfo[1].maxKI = 200;
  p->levelPowerInfo[1].def = 7;
  p->currentPowerLevel = 0;
  p->maxHP = 100;
  p->SetHP(40);
  p->PowerUpLevel();
  EXPECT_EQ(p->currentPowerLevel, 1);
  EXPECT_EQ(p->maxHP, 150);
  // 40 + (150 - 100) = 90: the 60 points already lost stay lost.
  EXPECT_EQ(p->HP(), 90);
  EXPECT_FLOAT_EQ(p->maxKI, 200);
  EXPECT_EQ(p->def, 7);
  p->PowerUpLevel();  // beyond the last level: stays there, nothing changes
  EXPECT_EQ(p->currentPowerLevel, 1);
  EXPECT_EQ(p->HP(), 90);
}

TEST_F(PowerLevelTest, TheTutorialOpponentHas400Hp) {
  // Set before StartBattle, because the opponent's HP is worked out while the battle loads it.
  gm->isTutorialBattle = true;
  StartBattle(0, 0, 0);
  EXPECT_EQ(npc()->maxHP, 400);
  EXPECT_EQ(npc()->HP(), 400);
}

TEST_F(PowerLevelTest, ATournamentOpponentScalesWithThePlayersHp) {
  gm->gameMode = GameMode::TOURNAMENT;
  engine.DontDestroyOnLoad(DataManager::I()->gameObject());  // as the boot scene keeps it
  GameManager::I()->tournamentRound = 1;
  StartBattle(0, 0, 0);
  // Round 1 takes 1.1 of the player's loaded maximum. The product is made in float and truncated,
  // so the expected value drops its fraction as the stat does.
  EXPECT_EQ(npc()->maxHP, static_cast<int32_t>(static_cast<float>(player()->maxHP) * 1.1f));
  EXPECT_FLOAT_EQ(npc()->maxKI, 200);
}

TEST_F(PowerLevelTest, TournamentRoundsScaleTheDamageThePlayerTakes) {
  gm->gameMode = GameMode::TOURNAMENT;
  HitData hit;
  hit.dame = 20;
  // Levelled damage at level 5: trunc(20 * 5 * 0.1 + 20) = 30, then the round's factor.
  struct Case { int round; int damage; };
  // Rounds 0, 2 and 3 lower the 30 points to 22, 24 and 25; rounds 1, 4 and 5 leave them whole.
  for (const Case c : {Case{0, 22}, Case{1, 30}, Case{2, 24}, Case{3, 25}, Case{4, 30}, Case{5, 30}}) {
    gm->tournamentRound = c.round;
    EXPECT_EQ(getDamage_NPC(hit, 5), c.damage) << "round " << c.round;
  }
}

}  // namespace
}  // namespace ink::test
