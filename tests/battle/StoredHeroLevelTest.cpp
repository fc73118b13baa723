// The fight reads the hero's level from the store: whatever is stored there,
// the hero starts within its level range and alive.
#include "BattleTestSupport.h"
#include "battle/HeroProgress.h"

using namespace ink;

namespace {
struct StoredLevel {
  const char* name;
  int64_t stored;       // written as an integer unless text is set
  const char* text;     // written as text when not null
  int expectedLevel;    // -1: the hero's MaxLevel
};

class StoredHeroLevel : public test::BattleTest, public ::testing::WithParamInterface<StoredLevel> {};
}  // namespace

TEST_P(StoredHeroLevel, IsClampedToTheHerosRangeAndReported) {
  const StoredLevel& c = GetParam();
  const HeroDataRecord* hero = HeroRecord(0);
  ASSERT_NE(hero, nullptr);
  const std::string key = hero->saveKey + "level";
  if (c.text) Settings().SetString(key, c.text);
  else Settings().SetInt(key, static_cast<int>(c.stored));
  StartBattle(0, 0, 0);
  ASSERT_NE(player(), nullptr);
  const int expected = c.expectedLevel < 0 ? hero->MaxLevel : c.expectedLevel;
  EXPECT_EQ(player()->Level, expected);
  EXPECT_GT(player()->HP(), 0);
  EXPECT_EQ(player()->HP(), player()->MaxHP());
  EXPECT_NE(logText.find("\"" + key + "\""), std::string::npos) << "not reported: " << logText;
  // The stored value stays as it was: nothing is rewritten behind the player's back.
  if (c.text) EXPECT_EQ(Settings().GetString(key), c.text);
  else EXPECT_EQ(Settings().GetInt(key), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredHeroLevel,
                         ::testing::Values(StoredLevel{"Negative", -20, nullptr, 0},
                                           StoredLevel{"Huge", 2000000000, nullptr, -1},
                                           StoredLevel{"Text", 0, "ten", 0}),
                         [](const auto& param) { return std::string(param.param.name); });
