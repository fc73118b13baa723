#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../../platform/TempDir.h"
#include "../../platform/TestEngine.h"
#include "data/save/DataManager.h"
#include "platform/core/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "platform/ui/NoticeQueue.h"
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

TEST_F(DataManagerTest, KeysAreComposedByConcatenation) {
  EXPECT_EQ(DataManager::UnlockKey(3, 0, 1), "storymode.level.3.dif.0.map1");
  EXPECT_EQ(DataManager::StarKey(3, 0, 1, 1), "campaign.star.level.3.dif.0.map1.st1");
  EXPECT_EQ(DataManager::CompleteKey(14, 1, 10), "campaign.complete.level.14.dif.1.map10");
  dm->OnUnlockedLevel(3, 0, 1);
  dm->SetStarLevel(3, 0, 1, 1);
  EXPECT_EQ(Settings().GetInt("storymode.level.3.dif.0.map1"), 1);
  EXPECT_EQ(dm->GetStarLevel(3, 0, 1, 1), 1);
  EXPECT_EQ(dm->GetStarLevel(3, 0, 1, 2), 0);
}

TEST_F(DataManagerTest, StoryFlagsOtherThanZeroOrOneReadAsNotSet) {
  struct Case { int stored; int read; };
  const Case cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {2000000000, 0}};
  for (const Case& c : cases) {
    Settings().SetInt(DataManager::UnlockKey(2, 1, 4), c.stored);
    Settings().SetInt(DataManager::CompleteKey(2, 1, 4), c.stored);
    Settings().SetInt(DataManager::StarKey(2, 1, 4, 0), c.stored);
    EXPECT_EQ(dm->OnGetUnlockLevel(2, 1, 4), c.read) << c.stored;
    EXPECT_EQ(dm->GetCompletedLevel(2, 1, 4), c.read == 1) << c.stored;
    EXPECT_EQ(dm->GetStarLevel(2, 1, 4, 0), c.read) << c.stored;
  }
  Settings().SetString(DataManager::StarKey(2, 1, 4, 1), "1");
  EXPECT_EQ(dm->GetStarLevel(2, 1, 4, 1), 0) << "a star stored as text is not a star";
}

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
  Settings().SetString(DataManager::kSaveKey, "{\"playedDay_\": 7, \"gold\": 1}");
  dm->LoadSaveGameData();
  EXPECT_EQ(dm->saveData.playedDay, 7);
}

TEST_F(DataManagerTest, UnreadableRecordIsKeptAsideAndPlayerStartsFresh) {
  std::string logged;
  log::SetCapture(&logged);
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
  std::string key = logged.substr(pos, logged.find('"', pos) - pos);
  EXPECT_EQ(Settings().GetString(key), broken);
}

TEST_F(DataManagerTest, MistypedMembersKeepDefaultsAndTheOriginalIsKept) {
  std::string logged;
  log::SetCapture(&logged);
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
  EXPECT_EQ(dm->GetDailyMission(4).number, 0);
  EXPECT_EQ(dm->saveData.dailyTask.count(4), 1u);  // inserted, not yet saved
  dm->UpdateDailyMission(6, 2);
  dm->UpdateDailyMission(6, 3);
  EXPECT_EQ(dm->saveData.dailyTask[6].number, 5);
  EXPECT_EQ(updates, 2);
  dm->ClaimedDailyMission(9);
  EXPECT_TRUE(dm->saveData.dailyTask[9].isClaimed);
  auto j = nlohmann::json::parse(Settings().GetString(DataManager::kSaveKey));
  EXPECT_EQ(j["dailyTask"]["6"]["number"], 5);
  EXPECT_EQ(j["dailyTask"]["4"]["number"], 0);
}

TEST_F(DataManagerTest, NewDayResetsOncePerDay) {
  DeviceClock::Of(engine).Pin(DateTime::FromCivil(2026, 3, 14, 10, 0, 0));
  TrueTime& clock = TrueTime::Of(engine);
  clock.Start();
  dm->CheckResetNewDay();  // a new profile's day timer has just started: day 0 goes on
  EXPECT_EQ(dm->saveData.playedDay, 0);

  clock.time_get_online_reward = 95;
  dm->saveData.totalAdsWatched = 4;
  dm->saveData.get_online_reward_counter = 2;
  dm->saveData.refreshDailyTaskReward = true;
  dm->UpdateDailyMission(1, 3);
  dm->SetCollectDailyGift(true);
  clock.Tick(std::chrono::hours(24), 0);  // exactly a day later the day has not yet ended
  dm->CheckResetNewDay();
  EXPECT_EQ(dm->saveData.playedDay, 0);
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
  clock.Tick(std::chrono::hours(25), 0);
  dm->CheckResetNewDay();
  EXPECT_EQ(dm->saveData.playedDay, 2);
}

// Every member survives a save and a reopen of the real store from disk.
TEST(DataManagerDisk, RoundTripThroughReopenedStore) {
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

// Every change the player makes or earns is on disk when the call returns.
TEST(DataManagerDisk, EveryChangeIsStoredBeforeTheCallReturns) {
  test::TempDir dir;
  Engine e(test::TestConfig());
  ASSERT_TRUE(InstallSqliteSettings(e, dir.path()));
  auto* store = dynamic_cast<SqliteSettingsStore*>(&Settings());
  ASSERT_NE(store, nullptr);
  AnalyticsManager::instance().Init("");
  DataManager* dm = DataManager::I();
  dm->Init();
  struct Change { const char* what; std::function<void()> run; };
  const Change changes[] = {
      {"AddFragment", [&] { dm->AddFragment(3, 12, "Test"); }},
      {"OnUnlockedLevel", [&] { dm->OnUnlockedLevel(4, 0, 1); }},
      {"SetCompletedLevel", [&] { dm->SetCompletedLevel(4, 0, 1); }},
      {"SetStarLevel", [&] { dm->SetStarLevel(4, 0, 1, 2); }},
      {"SetSoundOn", [&] { dm->SetSoundOn(false); }},
      {"SetMusicOn", [&] { dm->SetMusicOn(false); }},
      {"SetVibrateOn", [&] { dm->SetVibrateOn(false); }},
      {"SetCollectDailyGift", [&] { dm->SetCollectDailyGift(true); }},
      {"SetMapCurrent", [&] { dm->SetMapCurrent(2); }},
      {"SetLevelCurrent", [&] { dm->SetLevelCurrent(7); }},
      {"SetMapHardCurrent", [&] { dm->SetMapHardCurrent(1); }},
      {"SetLevelHardCurrent", [&] { dm->SetLevelHardCurrent(3); }},
      {"SetStarReward", [&] { dm->SetStarReward(5); }},
      {"AddGold", [&] { dm->AddGold(50, "Test"); }},
  };
  for (const Change& c : changes) {
    c.run();
    EXPECT_EQ(store->unsaved(), 0u) << c.what << " left its change unsaved";
  }
}

namespace {
size_t KeptCopies(const MemorySettingsStore& s) {
  size_t n = 0;
  for (auto& [k, v] : s.values()) n += k.starts_with(DataManager::kBackupKeyPrefix);
  return n;
}
}  // namespace

// Values out of range are clamped where the record is read; the original is
// kept aside once, however often the game starts, and the player is told once.
TEST_F(DataManagerTest, OutOfRangeMembersAreClampedAndTheOriginalKeptOnce) {
  const std::string record =
      R"({"gold": 3000000000, "diamond": -3000000000, "epickey": 1.5, "playedDay": -5,)"
      R"( "get_online_reward_counter": -7, "totalAdsWatched": 99999999999,)"
      R"( "dailyTask": {"4": {"number": -2, "isClaimed": true}, "99999999999": {"number": 1}},)"
      R"( "lastLogin": "yesterday", "commonkey": 12})";
  auto& mem = dynamic_cast<MemorySettingsStore&>(Settings());
  for (int start = 0; start < 3; ++start) {
    Settings().SetString(DataManager::kSaveKey, record);
    std::string logged;
    log::SetCapture(&logged);
    dm->LoadSaveGameData();
    log::SetCapture(nullptr);
    EXPECT_EQ(dm->gold(), 2147483647);
    EXPECT_EQ(dm->diamond(), -2147483647 - 1);
    EXPECT_EQ(dm->epickey(), 0);
    EXPECT_EQ(dm->commonkey(), 12);
    EXPECT_EQ(dm->saveData.playedDay, 0);
    EXPECT_EQ(dm->get_online_reward_counter(), -1);
    EXPECT_EQ(dm->totalAdsWatched(), 2147483647);
    ASSERT_EQ(dm->saveData.dailyTask.count(4), 1u);
    EXPECT_EQ(dm->saveData.dailyTask[4].number, 0);
    EXPECT_TRUE(dm->saveData.dailyTask[4].isClaimed);
    EXPECT_EQ(dm->saveData.dailyTask.size(), 1u);
    EXPECT_EQ(dm->saveData.lastLogin, GameSaveData::kUnsetDate);
    for (const char* named : {"gold (3000000000", "diamond", "epickey", "playedDay", "totalAdsWatched", "lastLogin",
                              "dailyTask.4.number", "dailyTask.99999999999"})
      EXPECT_NE(logged.find(named), std::string::npos) << named << " not reported:\n" << logged;
    EXPECT_EQ(KeptCopies(mem), 1u) << "start " << start;
    std::string told;
    EXPECT_EQ(Notices(engine).Pop(told), start == 0) << "the player is told once, at the first start: " << told;
  }
  for (auto& [k, v] : mem.values()) {
    if (k.starts_with(DataManager::kBackupKeyPrefix)) {
      EXPECT_EQ(std::get<std::string>(v), record);
    }
  }
  // The clamped balance goes on without wrapping.
  dm->AddGold(10, "Test");
  EXPECT_EQ(dm->gold(), 2147483647);
  dm->SpendDiamond(-2147483647 - 1, "Test");  // spending the lowest int is adding 2^31
  EXPECT_EQ(dm->diamond(), 0);
}

TEST_F(DataManagerTest, ShortRecordsAndNumbersAreKeptAsideNotDropped) {
  auto& mem = dynamic_cast<MemorySettingsStore&>(Settings());
  Settings().SetString(DataManager::kSaveKey, "{\"gold\":9}");
  dm->LoadSaveGameData();
  EXPECT_EQ(dm->gold(), 0);
  dm->AddGold(1, "Test");  // the first save replaces the record
  Settings().SetInt(DataManager::kSaveKey, 7777);
  dm->LoadSaveGameData();
  dm->AddGold(1, "Test");
  std::vector<std::string> kept;
  for (auto& [k, v] : mem.values())
    if (k.starts_with(DataManager::kBackupKeyPrefix))
      kept.push_back(std::holds_alternative<int>(v) ? "int " + std::to_string(std::get<int>(v)) : std::get<std::string>(v));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"int 7777", "{\"gold\":9}"}));
  EXPECT_EQ(Notices(engine).pending(), 1u) << "the same notice twice waits once";
}

namespace {
// The real store on a disk that can fill up: saves fail while full, and the
// store keeps what they could not write (the SQLite side of a full disk is
// tested with the store itself).
class FillingStore : public SettingsStore {
 public:
  explicit FillingStore(std::unique_ptr<SqliteSettingsStore> s) : inner(std::move(s)) {}
  int GetInt(const std::string& k, int d) const override { return inner->GetInt(k, d); }
  void SetInt(const std::string& k, int v) override { inner->SetInt(k, v); }
  std::string GetString(const std::string& k, const std::string& d) const override { return inner->GetString(k, d); }
  void SetString(const std::string& k, const std::string& v) override { inner->SetString(k, v); }
  bool HasKey(const std::string& k) const override { return inner->HasKey(k); }
  void DeleteKey(const std::string& k) override { inner->DeleteKey(k); }
  void DeleteAll() override { inner->DeleteAll(); }
  bool Save() override { return !full && inner->Save(); }
  std::unique_ptr<SqliteSettingsStore> inner;
  bool full = false;
};
}  // namespace

TEST(DataManagerDisk, AFullDiskIsToldOnceAndTheChangesArriveWhenSpaceReturns) {
  test::TempDir dir;
  Engine e(test::TestConfig());
  auto owned = std::make_unique<FillingStore>(SqliteSettingsStore::Open(dir / "settings.db"));
  ASSERT_NE(owned->inner, nullptr);
  FillingStore& disk = *owned;
  e.Service<SettingsService>().Install(std::move(owned));
  AnalyticsManager::instance().Init("");
  std::string logged;
  log::SetCapture(&logged);
  DataManager* dm = DataManager::I();
  dm->Init();
  dm->AddGold(100, "Test");
  disk.full = true;
  dm->AddGold(5, "Test");
  dm->AddFragment(3, 2, "Test");
  dm->SetSoundOn(false);
  std::string told;
  ASSERT_TRUE(Notices(e).Pop(told)) << logged;
  EXPECT_NE(told.find("could not be saved"), std::string::npos) << told;
  EXPECT_EQ(Notices(e).pending(), 0u) << "told once, not at every failed save";

  disk.full = false;  // space returns
  dm->SetStarLevel(1, 0, 0, 2);
  EXPECT_EQ(disk.inner->unsaved(), 0u) << logged;
  disk.full = true;
  dm->AddGold(5, "Test");
  EXPECT_EQ(Notices(e).pending(), 1u) << "a new failure after a recovery is told again";
  disk.full = false;
  dm->AddGold(0, "Test");
  log::SetCapture(nullptr);

  auto again = SqliteSettingsStore::Open(dir / "settings.db");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(nlohmann::json::parse(again->GetString(DataManager::kSaveKey))["gold"], 110);
  EXPECT_EQ(again->GetInt("hero_3"), 2);
  EXPECT_EQ(again->GetInt("SoundOn", 1), 0);
  EXPECT_EQ(again->GetInt(DataManager::StarKey(1, 0, 0, 2)), 1);
}
