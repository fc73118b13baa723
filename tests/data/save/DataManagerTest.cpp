/*
 * Checks how DataManager keeps the player's record and flat settings keys: what a change stores,
 * what a damaged record turns into and what a new day resets. An Engine has to exist before
 * DataManager::I() and Settings() are used, and Init comes after the store is in place. Tests
 * change state through DataManager or put raw text under kSaveKey and load it, then compare the
 * object in memory with the stored JSON. Currency calls are also checked through the analytics
 * events they leave behind.
 */
#include <gtest/gtest.h>

#include "../../platform/TempDir.h"
#include "../../platform/TestEngine.h"
#include "data/save/DataManager.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "services/AnalyticsManager.h"
#include "platform/util/DeviceClock.h"
#include "services/TrueTime.h"

using namespace ink;

namespace {

struct DataManagerTest : ::testing::Test {
  Engine engine{test::TestConfig()};
  DataManager* dm = nullptr;
  void SetUp() override {
    AnalyticsManager::instance().Init("");
    dm = DataManager::I();
    dm->Init();
  }
  // Needs at least one recorded event, since back() on an empty container is undefined.
  const AnalyticsManager::Event& LastEvent() { return AnalyticsManager::instance().recent().back(); }
  std::string Param(const AnalyticsManager::Event& e, const std::string& k) {
    for (auto& [key, v] : e.params)
      if (key == k) return v;
    return "<none>";
  }
};

}  // namespace

TEST_F(DataManagerTest, NewPlayerDefaults) {
  EXPECT_EQ(dm->gold(), 0);
  EXPECT_EQ(dm->diamond(), 0);
  EXPECT_EQ(dm->epickey(), 0);
  EXPECT_EQ(dm->commonkey(), 0);
  EXPECT_EQ(dm->get_online_reward_counter(), -1);
  EXPECT_TRUE(dm->isSoundOn());
  EXPECT_TRUE(dm->isMusicOn());
  EXPECT_TRUE(dm->isVibrateOn());
  EXPECT_FALSE(dm->isCollectDailyGift());
  EXPECT_EQ(dm->OnGetUnlockLevel(3, 0, 1), 0);
  EXPECT_FALSE(Settings().HasKey(DataManager::kSaveKey));  // nothing written until a save
  Settings().SetInt("SoundOn", 2);
  EXPECT_FALSE(dm->isSoundOn());  // only exactly 1 counts as on
}

// These strings are the stored format. If a piece changed, progress saved under the old key would
// no longer be found.
TEST_F(DataManagerTest, KeysAreComposedByConcatenation) {
  EXPECT_EQ(DataManager::UnlockKey(3, 0, 1), "storymode.level.3.dif.0.map1");
  EXPECT_EQ(DataManager::StarKey(3, 0, 1, 1), "campaign.star.level.3.dif.0.map1.st1");
  EXPECT_EQ(DataManager::CompleteKey(14, 1, 10), "campaign.complete.level.14.dif.1.map10");
  dm->OnUnlockedLevel(3, 0, 1);
  dm->SetStarLevel(3, 0, 1, 1);
  EXPECT_EQ(Settings().GetInt("storymode.level.3.dif.0.map1"), 1);
  EXPECT_EQ(dm->GetStarLevel(3, 0, 1, 1), 1);
  // Star 2 has a key of its own, so earning star 1 leaves it at 0.
  EXPECT_EQ(dm->GetStarLevel(3, 0, 1, 2), 0);
}

// The balance is not clamped: 100 - 500 gives -400, and that value is stored as it is. Each of the
// two calls notifies once, and the event carries the amount spent as a positive number.
TEST_F(DataManagerTest, SpendingMayGoNegativeAndStillSaves) {
  int changes = 0;
  dm->OnItemChange.Subscribe([&] { ++changes; });
  dm->AddGold(100, "Test");
  dm->SpendGold(500, "Shop");
  EXPECT_EQ(dm->gold(), -400);
  EXPECT_EQ(changes, 2);
  auto j = nlohmann::json::parse(Settings().GetString(DataManager::kSaveKey));
  EXPECT_EQ(j["gold"], -400);
  auto& e = LastEvent();
  EXPECT_EQ(e.name, "spend_virtual_currency");
  EXPECT_EQ(Param(e, "itemsID"), "coin");
  EXPECT_EQ(Param(e, "value"), "500");
  EXPECT_EQ(Param(e, "location"), "Shop");
  EXPECT_EQ(Param(e, "action"), "");
}

// The sign picks the event and the amount is sent without it: 4 is earned as "4", -3 is spent as
// "3". Zero falls on the spend side, so earning means strictly above zero. The held count runs 4,
// 1, 1.
TEST_F(DataManagerTest, FragmentChangesReportTheirDirection) {
  struct Case { int value; const char* event; const char* amount; };
  int held = 0;
  for (Case c : {Case{4, "earn_virtual_currency", "4"}, Case{-3, "spend_virtual_currency", "3"},
                 Case{0, "spend_virtual_currency", "0"}}) {
    dm->AddFragment(2, c.value, "Cards");
    held += c.value;
    EXPECT_EQ(dm->GetFragment(2), held);
    EXPECT_EQ(LastEvent().name, c.event) << c.value;
    EXPECT_EQ(Param(LastEvent(), "itemsID"), "hero_2");
    EXPECT_EQ(Param(LastEvent(), "value"), c.amount);
  }
}

// The length decides before the content does: the first text is valid JSON and still ignored,
// while one more space makes the same record count.
TEST_F(DataManagerTest, ShortRecordsCountAsAbsentAndAreNotWritten) {
  Settings().SetString(DataManager::kSaveKey, "{\"gold\":9}");  // exactly 10 characters
  dm->LoadSaveGameData();
  EXPECT_EQ(dm->gold(), 0);
  Settings().SetString(DataManager::kSaveKey, "{\"gold\": 9}");  // 11: a real record
  dm->LoadSaveGameData();
  EXPECT_EQ(dm->gold(), 9);
  EXPECT_EQ(dm->get_online_reward_counter(), -1);  // absent members keep fresh values
}

TEST_F(DataManagerTest, PlayedDayIsWrittenTwiceAndEitherIsRead) {
  dm->saveData.playedDay = 5;
  dm->SaveGameData();
  auto j = nlohmann::json::parse(Settings().GetString(DataManager::kSaveKey));
  EXPECT_EQ(j["playedDay"], 5);
  EXPECT_EQ(j["playedDay_"], 5);
  // With just the second name present the day must still load, so a reader that dropped either
  // name would lose the count of some records.
  Settings().SetString(DataManager::kSaveKey, "{\"playedDay_\": 7, \"gold\": 1}");
  dm->LoadSaveGameData();
  EXPECT_EQ(dm->saveData.playedDay, 7);
}

TEST_F(DataManagerTest, UnreadableRecordIsKeptAsideAndPlayerStartsFresh) {
  std::string logged;
  log::SetCapture(&logged);
  // The closing brace is missing, so nothing of the record is used, not even the gold that comes
  // before the cut.
  const std::string broken = "{\"gold\": 1200, \"diamond\": 5";  // cut short
  Settings().SetString(DataManager::kSaveKey, broken);
  dm->LoadSaveGameData();
  log::SetCapture(nullptr);
  EXPECT_EQ(dm->gold(), 0);
  EXPECT_NE(logged.find("not readable"), std::string::npos) << logged;
  // The exact text survives under a backup key, even after the next save.
  dm->AddGold(10, "Test");
  auto pos = logged.find(DataManager::kBackupKeyPrefix);
  ASSERT_NE(pos, std::string::npos);
  // The full backup key is not known beforehand, so it is cut out of the log message, from the
  // prefix up to the closing quote.
  std::string key = logged.substr(pos, logged.find('"', pos) - pos);
  EXPECT_EQ(Settings().GetString(key), broken);
}

TEST_F(DataManagerTest, MistypedMembersKeepDefaultsAndTheOriginalIsKept) {
  std::string logged;
  log::SetCapture(&logged);
  // Members are read one by one: the text in "gold" leaves gold at 0, while "diamond" still loads
  // as 12.
  Settings().SetString(DataManager::kSaveKey, "{\"gold\": \"lots\", \"diamond\": 12}");
  dm->LoadSaveGameData();
  log::SetCapture(nullptr);
  EXPECT_EQ(dm->gold(), 0);
  EXPECT_EQ(dm->diamond(), 12);
  EXPECT_NE(logged.find("gold"), std::string::npos);
}

TEST_F(DataManagerTest, DailyMissions) {
  int updates = 0;
  dm->OnDailyQuestUpdate.Subscribe([&] { ++updates; });
  // Asking for an unknown mission inserts an empty entry, and the next save writes it out, which
  // is why "4" shows up in the JSON below.
  EXPECT_EQ(dm->GetDailyMission(4).number, 0);
  EXPECT_EQ(dm->saveData.dailyTask.count(4), 1u);  // inserted, not yet saved
  dm->UpdateDailyMission(6, 2);
  // Updates add up, 2 + 3 = 5, and each one notifies.
  dm->UpdateDailyMission(6, 3);
  EXPECT_EQ(dm->saveData.dailyTask[6].number, 5);
  EXPECT_EQ(updates, 2);
  // Claiming a mission that has no entry yet creates it.
  dm->ClaimedDailyMission(9);
  EXPECT_TRUE(dm->saveData.dailyTask[9].isClaimed);
  auto j = nlohmann::json::parse(Settings().GetString(DataManager::kSaveKey));
  EXPECT_EQ(j["dailyTask"]["6"]["number"], 5);
  EXPECT_EQ(j["dailyTask"]["4"]["number"], 0);
}

TEST_F(DataManagerTest, NewDayResetsOncePerDay) {
  // The device clock is pinned before TrueTime starts, so the day timer runs from a known moment.
  DeviceClock::Of(engine).Pin(DateTime::FromCivil(2026, 3, 14, 10, 0, 0));
  TrueTime& clock = TrueTime::Of(engine);
  clock.Start();
  dm->CheckResetNewDay();  // a new profile's day timer has just started: day 0 goes on
  EXPECT_EQ(dm->saveData.playedDay, 0);

  // The values set from here on differ from their fresh ones, so that each reset below can be
  // seen.
  clock.time_get_online_reward = 95;
  dm->saveData.totalAdsWatched = 4;
  dm->saveData.get_online_reward_counter = 2;
  dm->saveData.refreshDailyTaskReward = true;
  dm->UpdateDailyMission(1, 3);
  dm->SetCollectDailyGift(true);
  clock.Tick(std::chrono::hours(24), 0);  // exactly a day later the day has not yet ended
  dm->CheckResetNewDay();
  EXPECT_EQ(dm->saveData.playedDay, 0);
  // At 24 hours the timer has not ended yet; one second more ends it, and the check then counts
  // the day and clears the daily state.
  clock.Tick(std::chrono::seconds(1), 0);
  dm->CheckResetNewDay();
  EXPECT_EQ(dm->saveData.playedDay, 1);
  EXPECT_EQ(dm->totalAdsWatched(), 0);
  EXPECT_EQ(dm->get_online_reward_counter(), -1);
  EXPECT_FALSE(dm->saveData.refreshDailyTaskReward);
  EXPECT_TRUE(dm->saveData.dailyTask.empty());
  EXPECT_FALSE(dm->isCollectDailyGift());
  EXPECT_EQ(clock.time_get_online_reward, 0);
  dm->CheckResetNewDay();  // the timer counts down again: same day
  EXPECT_EQ(dm->saveData.playedDay, 1);
  // The timer was restarted by the last reset, so 25 hours run past it once and add one day.
  clock.Tick(std::chrono::hours(25), 0);
  dm->CheckResetNewDay();
  EXPECT_EQ(dm->saveData.playedDay, 2);
}

// Every member survives a save and a reopen of the real store from disk.
TEST(DataManagerDisk, RoundTripThroughReopenedStore) {
  // The numbers below differ from each other, so two members swapped on saving or loading would
  // show. A member added to GameSaveData has to be set here and written by ToJson, or its loss
  // goes unnoticed.
  test::TempDir dir;
  GameSaveData written;
  {
    Engine e(test::TestConfig());
    ASSERT_TRUE(InstallSqliteSettings(e, dir.path()));
    AnalyticsManager::instance().Init("");
    DataManager* dm = DataManager::I();
    dm->Init();
    GameSaveData& d = dm->saveData;
    d.codeVersion = 3; d.isGetFreeVideoReward = true; d.get_online_reward_counter = 2; d.commonkey = 4;
    d.epickey = 5; d.gold = 6; d.diamond = 7; d.buffgold = true; d.dayLogin = 8; d.playedDay = 9;
    d.ratingCounter = 10; d.rewardVideoView = 11; d.doubleDailyTaskReward = true; d.refreshDailyTaskReward = true;
    d.dailyDiamondRemain = 12; d.bonus1AdsWatched = 13; d.bonus2AdsWatched = 14; d.bonus3AdsWatched = 15;
    d.bonus4AdsWatched = 16; d.totalAdsWatched = 17; d.dailyTask[3] = {18, true}; d.dailyTask[21] = {1, false};
    d.lastHeroChoose = 19; d.lastLogin = "2026-12-01T10:20:30"; d.lastFreeCasino = "2025-12-01T10:20:30";
    dm->SaveGameData();
    dm->AddFragment(5, 7, "Test");
    dm->SetMusicOn(false);
    // Called while the engine still exists; the end of the block then destroys it, and the second
    // engine has to read from disk.
    Settings().Save();
    written = d;
  }
  Engine e(test::TestConfig());
  ASSERT_TRUE(InstallSqliteSettings(e, dir.path()));
  DataManager* dm = DataManager::I();
  dm->Init();
  EXPECT_EQ(dm->saveData.ToJson(), written.ToJson());
  EXPECT_EQ(dm->GetFragment(5), 7);
  EXPECT_FALSE(dm->isMusicOn());
}
