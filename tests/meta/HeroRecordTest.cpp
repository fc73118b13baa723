// The hero records' stored state and the hero shop's arithmetic, on the real
// hero table: requirements as the player reads them, the doubled upgrade
// price, rank steps, portraits, and the shop's refusals.
#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/ConfigDataManager.h"
#include "data/HeroRules.h"
#include "meta/HeroShopRules.h"
#include "platform/settings/SettingsStore.h"

using namespace ink;

namespace {

// SetUp loads the tables that HeroRecord reads, and TearDown drops them so the next test starts
// from a fresh load. Hero dereferences the record without a null check, so the index has to be one
// the table holds, 0 to 10 here.
struct HeroRecords : ::testing::Test {
  Engine engine{test::TestConfig()};
  void SetUp() override { ASSERT_TRUE(ConfigDataManager::I()->Init()); }
  void TearDown() override { ConfigDataManager::Clear(); }
  const HeroDataRecord& Hero(int i) { return *HeroRecord(i); }
};

}  // namespace

// The requirement is a zero-based running level with 14 levels to a chapter, and both printed
// parts count from one. 20 is 1 * 14 + 6, which reads "2.7"; 13 is the last level of chapter one
// and 14 opens chapter two.
TEST(RequirementText, ReadsAsChapterDotLevel) {
  struct Case {
    int r;
    const char* text;
  };
  for (const Case& c : {Case{20, "2.7"}, Case{0, "1.1"}, Case{13, "1.14"}, Case{14, "2.1"}, Case{28, "3.1"},
                        Case{98, "8.1"}})
    EXPECT_EQ(RequirementText(c.r), c.text) << c.r;
}

TEST_F(HeroRecords, EveryUpgradeChargesTwiceTheAuthoredPriceTruncated) {
  ASSERT_EQ(HeroCount(), 11);
  for (int i = 0; i < HeroCount(); ++i)
    for (const HeroDataRecord& h = Hero(i); const auto& c : h.upgradeCosts) {
      // The expected charge repeats the float multiplication and the cast, so a change to integer
      // arithmetic would show for large prices. Only the value is doubled; currency and level
      // requirement pass through unchanged.
      const auto p = c.GetCoin();
      EXPECT_EQ(p.value, static_cast<int32_t>(2.0f * static_cast<float>(c.cost[0].value))) << h.name;
      EXPECT_EQ(p.currencyType, c.cost[0].currencyType);
      EXPECT_EQ(p.LevelRequire, c.cost[0].LevelRequire);
    }
  // Each entry holds the level requirement, the value and the currency, in that order. The first
  // entry is the coin or gem price, the second the cards.
  HeroDataRecord::CostUpgrade authored;
  authored.cost = {{0, 150, CurrencyType::GOLD}, {0, 2, CurrencyType::FRAGMENT}};
  EXPECT_EQ(authored.GetCoin().value, 300);
  // Single precision: 16777217 is not a float; the charge is what the float arithmetic gives.
  authored.cost[0].value = 16777217;
  // 16777217 is 2^24 + 1 and rounds to 16777216 as a float, so doubling gives 33554432, where
  // integers would give 33554434.
  EXPECT_EQ(authored.GetCoin().value, 33554432);
}

// Unlock state and level live in the settings store under the record's saveKey, not in the record
// itself. That is why a const record can be unlocked and levelled, and why the test can plant odd
// values by writing the store directly.
TEST_F(HeroRecords, StoredStateRanksSkinsAndPortraits) {
  const HeroDataRecord& kestrel = Hero(0);
  const HeroDataRecord& brask = Hero(1);
  EXPECT_TRUE(kestrel.getUnlocked()) << "owned from the start";
  EXPECT_FALSE(brask.getUnlocked());
  Settings().SetInt(brask.saveKey + "unlock", 2);
  EXPECT_FALSE(brask.getUnlocked()) << "only exactly 1 unlocks";
  // While the hero is locked, passing false gives the locked picture and passing true gives the
  // first avatar all the same.
  EXPECT_EQ(brask.getSprite(false), brask.spriteLocked);
  EXPECT_EQ(brask.getSprite(true), brask.sprite_avatar[0]);
  EXPECT_EQ(brask.getSprite2(false), brask.spriteLocked2);
  EXPECT_FALSE(brask.isShowUpgrade());
  brask.setUnlocked();
  EXPECT_TRUE(brask.getUnlocked());
  EXPECT_TRUE(brask.isShowUpgrade());

  EXPECT_EQ(brask.getLevel(), 0);
  // Levels count from zero, and the rank steps change every ten levels here: level 9 is still step
  // 0 and level 10 is step 1. Skin, avatar and rank name then all move to index 1 together.
  for (int i = 0; i < 9; ++i) brask.AddLevel();
  EXPECT_EQ(brask.getLevel(), 9);
  EXPECT_EQ(brask.getRank_Upped(), 0);
  EXPECT_EQ(brask.getRank(), brask.ranks[0]);
  brask.AddLevel();
  EXPECT_EQ(brask.getRank_Upped(), 1) << "level 10 is the next rank step";
  EXPECT_EQ(brask.getRank(), brask.ranks[1]);
  EXPECT_EQ(brask.getSkin(), brask.skin_name[1]);
  EXPECT_EQ(brask.getSprite(false), brask.sprite_avatar[1]);
  EXPECT_EQ(brask.getSprite2(true), brask.sprite_avatar2[1]);
  // The price row is picked by the current level, so row 10 pays for going from level 10 to 11.
  EXPECT_EQ(brask.getUpgradeCost().cost[0].value, brask.upgradeCosts[10].cost[0].value);

  Settings().SetInt(brask.saveKey + "level", brask.MaxLevel);
  EXPECT_FALSE(brask.isShowUpgrade()) << "no upgrade past MaxLevel";
  EXPECT_EQ(brask.getRank(), brask.getMaxRank());
  EXPECT_EQ(brask.getMaxLevel_1(), brask.MaxLevel + 1);
  // A damaged store never reads as a level the table has no row for.
  Settings().SetInt(brask.saveKey + "level", 5000);
  // Out-of-range levels are clamped when read: 5000 reads as MaxLevel and -3 as 0, which keeps the
  // level usable as a table index.
  EXPECT_EQ(brask.getLevel(), brask.MaxLevel);
  Settings().SetInt(brask.saveKey + "level", -3);
  EXPECT_EQ(brask.getLevel(), 0);
}

TEST_F(HeroRecords, TheTutorialHeroFightsAtItsTopLevelWithItsFirstBattlePortrait) {
  const HeroDataRecord& kestrel = Hero(0);
  // The flag overrides what getLevel returns without writing the store. Once it is cleared below,
  // the same record reads level 0 again.
  GameManager::I()->isTutorialBattle = true;
  EXPECT_EQ(kestrel.getLevel(), kestrel.MaxLevel);
  EXPECT_EQ(kestrel.getRank_Upped(), kestrel.getMaxRank_Upped());
  // In the tutorial the two portrait calls differ: true gives the first rank's picture, false the
  // one for the top rank.
  EXPECT_EQ(kestrel.getSprite2(true), kestrel.sprite_avatar2[0]);
  EXPECT_EQ(kestrel.getSprite2(false), kestrel.sprite_avatar2[kestrel.getMaxRank_Upped()]);
  GameManager::I()->isTutorialBattle = false;
  EXPECT_EQ(kestrel.getLevel(), 0);
}

TEST_F(HeroRecords, ShopChecksComeInOrderAndAnEqualAmountIsEnough) {
  const HeroDataRecord& h = Hero(1);
  HeroDataRecord::CostUpgrade coins;
  // The authored 150 is charged as 300, so the cases below sit at 300 and 299 coins. The upgrade
  // also asks for 3 cards and total level 20, which the message prints as 2.7.
  coins.cost = {{20, 150, CurrencyType::GOLD}, {0, 3, CurrencyType::FRAGMENT}};
  using O = ShopRefusal::Option;
  struct Case {
    Purse purse;
    O option;  // None with no message: allowed
    const char* msg;
  };
  // A purse lists coins, gems, cards and total level. The third case is short of everything yet
  // names the story, which fixes the order of the checks: story, then cards, then money.
  const Case cases[] = {
      {{300, 0, 3, 20}, O::None, ""},  // exactly the price, the cards and the story level
      {{300, 0, 3, 19}, O::StoryMode, "You need to unlock level 2.7 to upgrade Brask"},
      {{0, 0, 2, 19}, O::StoryMode, "You need to unlock level 2.7 to upgrade Brask"},  // the story comes first
      {{300, 0, 2, 20}, O::OpenChest, "You don't have enough CARD to upgrade. Do you want to get more CARD?"},
      {{299, 999, 3, 20}, O::CoinsShop, "You don't have enough COINS to upgrade.Do you want to get more COINS?"},
  };
  for (const Case& c : cases) {
    ShopRefusal r = CheckUpgrade(h, coins, c.purse);
    EXPECT_EQ(r.msg, c.msg) << c.purse.coins << "/" << c.purse.cards << "/" << c.purse.totalLevel;
    EXPECT_EQ(r.option, c.option) << c.msg;
  }
  HeroDataRecord::CostUpgrade gems = coins;
  gems.cost[0].currencyType = CurrencyType::GEM;
  // Gem prices are doubled as well, so 300 gems cover the authored 150, and having no coins does
  // not matter.
  EXPECT_FALSE(CheckUpgrade(h, gems, {0, 300, 3, 20}).refused());
  ShopRefusal gemShort = CheckUpgrade(h, gems, {99999, 299, 3, 20});
  EXPECT_EQ(gemShort.option, O::GemsShop) << "a gem price is paid from the gem balance";
  EXPECT_EQ(gemShort.msg, "You don't have enough GEMS to upgrade.Do you want to get GEMS?");
  // Neither coins nor gems: refused, never free.
  HeroDataRecord::CostUpgrade odd = coins;
  // The purse is full in every respect, so only the unknown currency can cause the refusal.
  odd.cost[0].currencyType = CurrencyType::KEY_EPIC;
  EXPECT_TRUE(CheckUpgrade(h, odd, {99999, 99999, 99, 99}).refused());
  HeroDataRecord::CostUpgrade none;
  EXPECT_TRUE(CheckUpgrade(h, none, {99999, 99999, 99, 99}).refused()) << "a missing price row buys nothing";
}

TEST_F(HeroRecords, UnlockingWithGemsIgnoresTheStoryAndWithCardsNeedsIt) {
  const HeroDataRecord& h = Hero(1);  // 150 gems, or 10 cards at total level 5 ("1.6")
  using O = ShopRefusal::Option;
  // Exactly the gem price is enough even at total level 0, and one gem less is refused even at
  // level 99.
  EXPECT_FALSE(CheckUnlock(h, CurrencyType::GEM, {0, h.getGemUnlock(), 0, 0}).refused());
  EXPECT_EQ(CheckUnlock(h, CurrencyType::GEM, {0, h.getGemUnlock() - 1, 0, 99}).msg,
            "You don't have enough GEMS to upgrade.Do you want to get more GEMS?");
  // The cards are plentiful and only the level is one short, so the story has to be the reason
  // given.
  ShopRefusal story = CheckUnlock(h, CurrencyType::FRAGMENT, {0, 0, 99, h.getLevelRequire() - 1});
  EXPECT_EQ(story.option, O::StoryMode);
  EXPECT_EQ(story.msg, "You need to unlock level " + RequirementText(h.getLevelRequire()) + " to unlock Brask");
  EXPECT_EQ(CheckUnlock(h, CurrencyType::FRAGMENT, {0, 0, h.getFragmentUnlock() - 1, 99}).option, O::OpenChest);
  EXPECT_FALSE(CheckUnlock(h, CurrencyType::FRAGMENT, {0, 0, h.getFragmentUnlock(), h.getLevelRequire()}).refused());
  // Gold does not unlock a hero, however large the balance.
  EXPECT_TRUE(CheckUnlock(h, CurrencyType::GOLD, {99999, 99999, 99, 99}).refused());
}

TEST(CardRatio, ANothingToCollectTargetReadsFull) {
  EXPECT_FLOAT_EQ(CardRatio(3, 6), 0.5f);
  EXPECT_FLOAT_EQ(CardRatio(0, 0), 1.0f) << "hero 0's card price is 0: no division by zero";
  EXPECT_FLOAT_EQ(CardRatio(7, 0), 1.0f);
  EXPECT_FLOAT_EQ(CardRatio(7, -2), 1.0f);
}
