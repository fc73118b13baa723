/*
 * Checks the arithmetic and lookups behind a fighter's stats, from growth per level to combo
 * animations and reload flags. Most tests fill a CharacterInfo or one of its parts in memory with
 * round numbers, so the expected values can be worked out by hand. The last test reads the real
 * stat assets through a ResourceStore, where an asset may inherit from a base and override a few
 * fields.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/CharacterInfo.h"
#include "data/ReloadStateParam.h"
#include "platform/resources/ResourceStore.h"

using namespace ink;

TEST(CharacterInfo, StatFormulasAtLevelZeroAndTen) {
  CharacterInfo c;
  c.maxHP = 500;
  c.maxKI = 100;
  c.moveSpd = {200, 150};
  EXPECT_EQ(c.getMaxHP(0), 500);
  EXPECT_FLOAT_EQ(c.getMaxKI(0), 100.f);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_X(0), 200.f);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_Y(0), 150.f);
  // Bonuses grow in a straight line from the base value: 500 + 500 * 10 * 0.1 = 1000 for HP, 100 +
  // 100 * 10 * 0.05 = 150 for KI and 200 + 200 * 10 * 0.01 = 220 for horizontal speed.
  EXPECT_EQ(c.getMaxHP(10), 1000);
  EXPECT_FLOAT_EQ(c.getMaxKI(10), 150.f);
  EXPECT_FLOAT_EQ(c.getMoveSpeed_X(10), 220.f);
  EXPECT_EQ(c.totalMoveSpeed(0), 250);  // |(200,150)|
  // Truncation toward zero: 333 * 3 * 0.1 = 99.9 -> 99.
  c.maxHP = 333;
  EXPECT_EQ(c.getMaxHP(3), 432);
  c.maxKI = 90;
  // The result is a float, yet the bonus is cut to a whole number before it is added: 90 + 13 =
  // 103, not 103.5.
  EXPECT_FLOAT_EQ(c.getMaxKI(3), 103.f);  // 90 * 3 * 0.05 = 13.5 -> 13
}

TEST(CharacterInfo, MaxHpSaturatesForLevelsFarOutOfRange) {
  CharacterInfo c;
  c.maxHP = 500;
  struct Case { int32_t level, hp; };
  // Level 29 gives 500 + 1450 = 1950. Level 2000000000 would need about 10^11, so the result stops
  // at the largest int32_t. Negative levels are not raised to zero: -20 gives 500 - 1000 = -500.
  const Case cases[] = {{29, 1950},
                        {2000000000, std::numeric_limits<int32_t>::max()},
                        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
                        {-20, -500},
                        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()}};
  for (const Case& k : cases) EXPECT_EQ(c.getMaxHP(k.level), k.hp) << k.level;
}

TEST(CharacterInfo, DamageAndPower) {
  HitData h;
  h.dame = 25;
  EXPECT_EQ(h.getDamage(0), 25);
  EXPECT_EQ(h.getDamage(3), 32);  // 75 * 0.1 + 25 = 32.5 -> 32
  CharacterInfo c;
  c.maxHP = 500;
  c.maxKI = 100;
  c.moveSpd = {200, 150};
  HitData a = h, b = h;
  a.index = HitDataIndexName::ATK_COMBO_1;
  b.index = HitDataIndexName::ATK_COMBO_1;
  b.dame = 5;
  // Two entries share one index. The damage total counts both, 25 + 5 = 30, while a lookup by
  // index returns the first.
  c.hitDataList = {a, b};
  EXPECT_EQ(c.totalDamage(0), 30);
  EXPECT_EQ(c.totalPower(0), 500 + 5 * 30 + 250 + 200);
  ASSERT_NE(c.FindHitData(HitDataIndexName::ATK_COMBO_1), nullptr);
  EXPECT_EQ(c.FindHitData(HitDataIndexName::ATK_COMBO_1)->dame, 25) << "the first entry of an index wins";
  EXPECT_EQ(c.FindHitData(HitDataIndexName::ULTRA_MOVE), nullptr);
}

TEST(CharacterInfo, ComboStepsPlayTheirOwnAnimationField) {
  AtkStateData d;
  EXPECT_EQ(d.AnimForStep(0), "Atk_Combo_0");
  // The name comes from the step's own field and is not built from the step number, so step 1
  // plays number 7.
  EXPECT_EQ(d.AnimForStep(1), "Atk_Combo_7");
  EXPECT_EQ(d.AnimForStep(2), "Atk_Combo_2");
  EXPECT_EQ(d.AnimForStep(3), "Atk_Combo_3");
  d.animATK_2 = "Atk_Combo_5";
  EXPECT_EQ(d.AnimForStep(2), "Atk_Combo_5");
}

TEST(CharacterInfo, ReloadParamsCarryTheirFlags) {
  // Held through the base type, as a receiver would get it: a cast to the matching type works and
  // a cast to another gives null.
  std::unique_ptr<ReloadStateParam> p = std::make_unique<SuperSkillReloadParam>(false, true, false);
  auto* s = dynamic_cast<SuperSkillReloadParam*>(p.get());
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isHitSuperSkill);
  EXPECT_FALSE(s->isEndSkill || s->isLosehitFight);
  EXPECT_EQ(dynamic_cast<AtkReloadParam*>(p.get()), nullptr);
  AtkReloadParam a(true, false);
  EXPECT_TRUE(a.isHitOP);
  EXPECT_FALSE(a.isHitBlock);
}

TEST(CharacterInfo, EveryStatAssetLoadsStrictlyThroughItsBase) {
  ResourceStore store(INKSTRIKE_CONTENT_DIR);
  std::vector<std::string> assets = store.List("CharacterInfo");
  // Without a minimum count, an empty listing would let the loop below pass with nothing checked.
  ASSERT_GE(assets.size(), 11u + 22u);
  for (const std::string& path : assets) {
    // A new object for each asset keeps values of the previous one from hiding a field that was
    // not loaded.
    CharacterInfo c;
    AssetErrors errors;
    EXPECT_TRUE(store.LoadAsset(path, c, errors)) << errors.Join();
    EXPECT_EQ(c.atkData.size(), 4u) << path;
  }
  // A hero overrides only what differs; the rest comes from its base.
  CharacterInfo vesna;
  AssetErrors errors;
  ASSERT_TRUE(store.LoadAsset("CharacterInfo/Hero/vesna", vesna, errors)) << errors.Join();
  EXPECT_EQ(vesna.fighterName, "Vesna");
  EXPECT_TRUE(vesna.ultimateMoveData.flash);
  EXPECT_EQ(vesna.ultimateMoveData.anim, "Skill_Ultimate_1");
  EXPECT_FALSE(vesna.ultraMoveData.prepareFx.empty());
}
