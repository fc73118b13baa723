// The story's rules against the real save facade: what wins pay, stars, the
// multipliers, the star-reward bar, advancing through chapters, the locks of
// the chapter screen and the marker; and the mended faults (a quit and a replay
// counting stars twice, the fourfold X3 cards, the HARD pointer leaving its chapter).
#include <gtest/gtest.h>

#include <set>

#include "../platform/TestEngine.h"
#include "battle/GameManager.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "meta/StoryCampaign.h"
#include "meta/StoryRules.h"
#include "platform/resources/AssetErrors.h"
#include "services/AnalyticsManager.h"

using namespace ink;
using story::WinReward;

namespace {

struct Story : ::testing::Test {
  Engine engine{test::TestConfig()};
  DataManager* dm = nullptr;
  void SetUp() override {
    AnalyticsManager::instance().Init("");
    dm = DataManager::I();
    dm->Init();
  }
  story::WinRecord Win(int level, int map, int dif, std::array<bool, 3> stars = {true, true, true}) {
    return story::RecordWin(*dm, level, map, dif, stars);
  }
};

}  // namespace

TEST(StoryRewards, FirstAndRepeatWinsPayByLevelNumber) {
  struct Case {
    int level, map, countWin;
    bool first;
    int coins, gems, cards;
    const char* button;
  };
  const Case cases[] = {
      {6, 0, 1, true, 760, 10, 2, "X2"},    // N = 6
      {6, 0, 1, false, 76, 0, 0, "X10"},    // a repeat: a tenth, no gems, no cards
      {14, 2, 1, true, 1120, 20, 2, "X2"},  // N = 42
      {0, 3, 1, true, 1120, 0, 1, "X2"},    // N = 42 too
      {3, 0, 3, true, 730, 0, 1, "X3"},     // the third win since the last multiplier
      {3, 0, 2, true, 730, 0, 1, "X2"},
  };
  for (const Case& c : cases) {
    const WinReward r =
        c.first ? story::FirstWinReward(c.level, c.map, c.countWin) : story::RepeatWinReward(c.level, c.map);
    SCOPED_TRACE(testing::Message() << "level " << c.level << " chapter " << c.map << (c.first ? " first" : " repeat"));
    EXPECT_EQ(r.coins, c.coins);
    EXPECT_EQ(r.gems, c.gems);
    EXPECT_EQ(r.cards, c.cards);
    EXPECT_EQ(r.multiplier, c.button);
  }
}

TEST(StoryRewards, MultipliersPayTwiceThriceOrTenTimesInAllAndX3PaysThreeTimesTheCards) {
  const WinReward first = story::FirstWinReward(6, 0, 3);
  const auto x3 = story::ApplyMultiplier(first, true, 3);
  EXPECT_EQ(x3.extraCoins, 2 * 760);
  EXPECT_EQ(x3.extraGems, 20);
  EXPECT_EQ(x3.coins, 3 * 760);
  EXPECT_EQ(x3.cards, 6) << "three times the two cards, all paid by the card dialog";
  const auto x2 = story::ApplyMultiplier(story::FirstWinReward(6, 0, 1), true, 1);
  EXPECT_EQ(x2.extraCoins, 760);
  EXPECT_EQ(x2.coins, 1520);
  EXPECT_EQ(x2.cards, 4);
  const auto x10 = story::ApplyMultiplier(story::RepeatWinReward(6, 0), false, 5);
  EXPECT_EQ(x10.extraCoins, 9 * 76);
  EXPECT_EQ(x10.coins, 760);
  EXPECT_EQ(x10.cards, 0);
}

TEST(StoryRewards, StarsNeedAQuickWinAndMoreThanHalfTheHp) {
  struct Case {
    float time;
    int hp, maxHp;
    bool tutorial;
    std::array<bool, 3> stars;
  };
  const Case cases[] = {
      {179.9f, 101, 200, false, {true, true, true}},
      {180.0f, 101, 200, false, {true, false, true}},  // 180 s loses star 1
      {60, 100, 200, false, {true, true, false}},      // exactly half loses star 2
      {60, 100, 201, false, {true, true, false}},      // the half is rounded down: 100 is not above 100
      {60, 101, 201, false, {true, true, true}},
      {400, 1, 200, true, {true, true, false}},  // the tutorial always earns star 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(story::EarnedStars(c.time, c.hp, c.maxHp, c.tutorial), c.stars)
        << c.time << " s, " << c.hp << "/" << c.maxHp;
}

TEST(StoryRewards, TheStarBarPaysAKeyWhenFullAndStartsAgain) {
  struct Case {
    int before, stars, after, keys;
  };
  const Case cases[] = {{14, 2, 1, 1}, {0, 3, 3, 0}, {13, 2, 0, 1}, {12, 3, 0, 1}, {5, 0, 5, 0}};
  for (const Case& c : cases) {
    const story::StarBar b = story::AddStars(c.before, c.stars);
    EXPECT_EQ(b.after, c.after) << c.before << " + " << c.stars;
    EXPECT_EQ(b.keys, c.keys) << c.before << " + " << c.stars;
  }
}

TEST(StoryRewards, AWinAdvancesTheSelectionThroughChapters) {
  struct Case {
    int level, map, dif;
    story::Selection next;
  };
  const Case cases[] = {
      {3, 0, 0, {4, 0, false}},     {14, 0, 0, {0, 1, true}},  // EASY: the next chapter, from the chapter screen
      {14, 3, 1, {14, 3, true}},                               // HARD: back to the chapter screen, the selection stays
      {14, 10, 0, {14, 10, false}},                            // the last level: nothing further, "next" plays it again
      {14, 9, 0, {0, 10, true}},
  };
  for (const Case& c : cases) {
    const story::Selection s = story::AdvanceOnWin(c.level, c.map, c.dif);
    EXPECT_EQ(s.level, c.next.level) << c.level << "/" << c.map << "/" << c.dif;
    EXPECT_EQ(s.map, c.next.map) << c.level << "/" << c.map << "/" << c.dif;
    EXPECT_EQ(s.backToWorldMap, c.next.backToWorldMap) << c.level << "/" << c.map << "/" << c.dif;
  }
}

TEST(StoryRewards, ChapterArenasFollowTheChapterModuloTheArenaCount) {
  EXPECT_EQ(story::ArenaOfChapter(6, 4), 2);
  EXPECT_EQ(story::ArenaOfChapter(6, 6), 0);
  EXPECT_EQ(story::ArenaOfChapter(10, 6), 4);
  EXPECT_EQ(story::ArenaOfChapter(3, 0), 0) << "no arena table: arena 0, not a division by zero";
}

TEST_F(Story, ANewPlayerSeesOnlyTheFirstLevelOfTheFirstChapter) {
  story::SetUpChapters(*dm);
  EXPECT_FALSE(story::ChapterLocked(*dm, 0, 0));
  EXPECT_TRUE(story::ChapterLocked(*dm, 1, 0));
  EXPECT_TRUE(story::HardLocked(*dm));
  EXPECT_TRUE(story::ChapterLocked(*dm, 0, 1));
  EXPECT_EQ(story::UnlockedLevels(*dm, 0, 0), 1);
  EXPECT_EQ(story::MarkerLevel(*dm, 0, 0), 0);
}

TEST_F(Story, WinsRecordStarsUnlocksAndProgressAtOnce) {
  story::SetUpChapters(*dm);
  const auto w = Win(0, 0, 0, {true, true, false});
  EXPECT_TRUE(w.firstWin);
  EXPECT_EQ(w.newStarCount, 2);
  EXPECT_EQ(dm->OnGetUnlockLevel(1, 0, 0), 1);
  EXPECT_EQ(dm->LevelCurrent(), 1);
  EXPECT_TRUE(dm->GetCompletedLevel(0, 0, 0));
  EXPECT_EQ(dm->GetStarLevel(0, 0, 0, 1), 1);
  EXPECT_EQ(dm->GetStarLevel(0, 0, 0, 2), 0);
  EXPECT_EQ(dm->StarReward(), 2);
  EXPECT_EQ(story::MarkerLevel(*dm, 0, 0), 1) << "the marker moves to the next level";
  // A better replay adds only the star it had missed.
  const auto again = Win(0, 0, 0);
  EXPECT_FALSE(again.firstWin);
  EXPECT_EQ(again.newStarCount, 1);
  EXPECT_EQ(dm->StarReward(), 3);
  EXPECT_EQ(dm->LevelCurrent(), 1) << "replaying a level does not move the furthest level";
}

TEST_F(Story, StarsAndTheEpicKeyCountOnceAfterAQuitAndAReplay) {
  story::SetUpChapters(*dm);
  dm->SetStarReward(14);
  const auto w = Win(0, 0, 0, {true, true, false});
  EXPECT_EQ(w.bar.keys, 1);
  EXPECT_EQ(dm->epickey(), 1);
  EXPECT_EQ(dm->StarReward(), 1);
  // The player quits before the popup closes, then wins the level again the same way.
  const auto replay = Win(0, 0, 0, {true, true, false});
  EXPECT_EQ(replay.newStarCount, 0);
  EXPECT_EQ(dm->epickey(), 1) << "no second key for the same stars";
  EXPECT_EQ(dm->StarReward(), 1);
}

TEST_F(Story, TheLastLevelOpensTheNextChapterAndHardChapterZero) {
  story::SetUpChapters(*dm);
  dm->SetLevelCurrent(14);
  dm->OnUnlockedLevel(14, 0, 0);
  const auto w = Win(14, 0, 0);
  EXPECT_TRUE(w.next.backToWorldMap);
  EXPECT_EQ(dm->MapCurrent(), 1);
  EXPECT_EQ(dm->LevelCurrent(), 0);
  EXPECT_EQ(dm->OnGetUnlockLevel(0, 0, 1), 1);
  EXPECT_FALSE(story::ChapterLocked(*dm, 1, 0));
  story::SetUpChapters(*dm);  // the next visit of the chapter screen
  EXPECT_FALSE(story::HardLocked(*dm));
  EXPECT_EQ(dm->OnGetUnlockLevel(0, 1, 0), 1);
  EXPECT_FALSE(story::ChapterLocked(*dm, 0, 1));
  EXPECT_TRUE(story::ChapterLocked(*dm, 1, 1));
}

TEST_F(Story, TheProgressPointersStayInTheirChapters) {
  // HARD chapter 0 reached level 5; then EASY reaches chapter 2.
  dm->SetMapCurrent(1);
  story::SetUpChapters(*dm);
  dm->SetLevelHardCurrent(5);
  dm->OnUnlockedLevel(5, 1, 0);
  dm->SetMapCurrent(2);
  story::SetUpChapters(*dm);
  EXPECT_EQ(dm->MapHardCurrent(), 1);
  EXPECT_EQ(dm->LevelHardCurrent(), 0) << "the pointer names an open level of its own chapter";
  EXPECT_EQ(dm->OnGetUnlockLevel(dm->LevelHardCurrent(), 1, dm->MapHardCurrent()), 1);
  story::SetUpChapters(*dm);  // visiting again changes nothing
  EXPECT_EQ(dm->MapHardCurrent(), 1);
  EXPECT_EQ(dm->LevelHardCurrent(), 0);
  // A HARD win in chapter 0 moves nothing of chapter 1's pointer.
  Win(5, 0, 1);
  EXPECT_EQ(dm->MapHardCurrent(), 1);
  EXPECT_EQ(dm->LevelHardCurrent(), 0);
  EXPECT_EQ(dm->OnGetUnlockLevel(6, 1, 0), 1);
  // The same on EASY: replaying chapter 0 leaves chapter 2's furthest level alone.
  dm->SetLevelCurrent(3);
  Win(7, 0, 0);
  EXPECT_EQ(dm->MapCurrent(), 2);
  EXPECT_EQ(dm->LevelCurrent(), 3);
  EXPECT_EQ(story::MarkerLevel(*dm, 0, 0), 1) << "elsewhere the marker counts completed levels";
}

TEST_F(Story, RandomHeroWeightsFollowTheirTables) {
  ASSERT_TRUE(ConfigDataManager::I()->Init());
  GameManager* gm = GameManager::I();
  // The walk: x scaled by the sum, first index whose weight exceeds what is left.
  const std::vector<int> early = {40, 10, 10, 10, 10, 5, 5, 10, 3, 3, 3};
  EXPECT_EQ(GameManager::WeightedChoice(early, 0.0f), 0);
  EXPECT_EQ(GameManager::WeightedChoice(early, 0.3f), 0);
  EXPECT_EQ(GameManager::WeightedChoice(early, 0.4f), 1);
  EXPECT_EQ(GameManager::WeightedChoice(early, 1.0f), 10);
  EXPECT_EQ(GameManager::WeightedChoice({0, 0, 0}, 0.5f), -1) << "no weight at all: nothing drawn";
  std::set<int> converted;
  for (int i = 0; i < 400; ++i) converted.insert(gm->RandomHeroConvert(10));
  EXPECT_EQ(converted.count(10), 0u) << "never the hero given away";
  EXPECT_GE(converted.size(), 8u);
  for (int i = 0; i < 200; ++i) EXPECT_NE(gm->RandomHeroUnlock(), 0) << "hero 0 is unlocked from the start";
  ConfigDataManager::Clear();
}

TEST_F(Story, TheCampaignHasElevenChaptersOfFifteenRisingOpponents) {
  ASSERT_TRUE(ConfigDataManager::I()->Init());
  const auto& npcs = ConfigDataManager::configFighterNPC();
  ASSERT_GE(npcs->records.size(), 37u) << "the tournament draws opponents 0-36";
  std::vector<int> ranks;
  for (const auto& o : npcs->records) ranks.push_back(static_cast<int>(o.rank));
  AssetErrors errors;
  story::CheckCampaign(ContentResources(engine), ranks, errors);
  EXPECT_TRUE(errors.empty()) << errors.Join();
  std::set<int> met;
  for (int m = 0; m < story::kChapters; ++m)
    for (int id : story::LevelOpponents(ContentResources(engine), m, errors)) met.insert(id);
  EXPECT_EQ(met.size(), npcs->records.size()) << "every opponent has a level";
  // A broken map is named.
  AssetErrors bad;
  story::CheckCampaign(ContentResources(engine), {0, 0}, bad);
  EXPECT_FALSE(bad.empty());
  EXPECT_NE(bad.Join().find("not in the opponent table"), std::string::npos) << bad.Join();
  ConfigDataManager::Clear();
}
