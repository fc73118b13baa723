/*
 * Tests the data tables on three levels: lookups and price rules on records built in memory,
 * loading of the shipped tables through ConfigDataManager, and the errors that loading reports for
 * damaged ones. Loaded tables are reached through static accessors of ConfigDataManager, so a test
 * sees there what its latest load left behind. Loading goes table by table and stops at the first
 * bad one, keeping those before it. Faults are written into a ContentCopy, which leaves the
 * shipped content untouched.
 */
#include <gtest/gtest.h>

#include "DataTestUtil.h"
#include "data/CharacterInfo.h"
#include "data/ConfigDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/TestEngine.h"

using namespace ink;

namespace {

ConfigGameModeRecord Mode(int id, const char* name, int reward) {
  ConfigGameModeRecord r;
  r.id = id;
  r.name = name;
  r.reward = reward;
  return r;
}

}  // namespace

TEST(DataTable, GetRecordReturnsTheEarlierOfTwoEqualKeys) {
  ConfigGameMode t;
  t.primaryKeyName = "id";
  // Key 7 appears twice, in rows 0 and 2, with key 3 between them, so the order of the search
  // decides which row comes back.
  t.records = {Mode(7, "first", 10), Mode(3, "other", 20), Mode(7, "second", 30)};
  const ConfigGameModeRecord* r = t.GetRecord(7);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->name, "first");
  EXPECT_EQ(t.GetRecord(3)->name, "other");
  EXPECT_EQ(t.GetRecord(99), nullptr);
  // Searching on from past the first match finds the second.
  EXPECT_EQ(t.NormalSearch(1, 3, 7), 2);
  // The second argument works as an exclusive end: (1, 3) looks at rows 1 and 2 and finds the
  // later 7, while (1, 2) looks at row 1 alone, whose key is 3.
  EXPECT_EQ(t.NormalSearch(1, 2, 7), -1);
  EXPECT_EQ(t.NormalSearch(0, 100, 3), 1);  // a length past the end is clamped
}

TEST(DataTable, KeyByAnotherFieldAndIncomparableOrUnknownKeys) {
  ConfigGameMode t;
  // The key field is picked by its name at run time, so the same table can be searched by number
  // or by text.
  t.primaryKeyName = "name";
  t.records = {Mode(0, "ARCADE", 1), Mode(1, "VERSUS", 2)};
  ASSERT_NE(t.GetRecord(std::string("VERSUS")), nullptr);
  EXPECT_EQ(t.GetRecord(std::string("VERSUS"))->id, 1);
  std::string captured;
  log::SetCapture(&captured);
  // The key type follows the field, here text. A number gives null and a log message instead of a
  // converted comparison.
  EXPECT_EQ(t.GetRecord(1), nullptr);  // a text key is not compared with a number
  t.primaryKeyName = "nope";           // the key is resolved again when its name changes
  EXPECT_EQ(t.GetRecord(1), nullptr);
  // The log writes into a local string, so capturing has to end before that string goes out of
  // scope.
  log::SetCapture(nullptr);
  EXPECT_NE(captured.find("cannot be compared"), std::string::npos) << captured;
  EXPECT_NE(captured.find("\"nope\""), std::string::npos) << captured;
}

// The number of entries is the number of commas plus one, so a trailing comma yields a last empty
// entry and an empty text yields one empty entry. Keeping the gaps preserves the position of the
// names after them.
TEST(DataTable, GetLevelDataKeepsEmptyEntries) {
  struct Case {
    const char* text;
    std::vector<std::string> parts;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,c", {"a", "", "c"}},
      {"solo", {"solo"}},
      {"", {""}},
      {"a,", {"a", ""}},
      {",a", {"", "a"}},
  };
  for (const Case& c : cases) {
    ConfigFighterRecord r;
    r.level_data = c.text;
    EXPECT_EQ(r.GetLevelData(), c.parts) << "level_data \"" << c.text << "\"";
  }
}

TEST(DataTable, GetAiLevelListsMatchingRowsInOrder) {
  ConfigAI t;
  for (int i = 0; i < 5; ++i) {
    ConfigAIRecord r;
    r.id = i;
    // Gives the rows difficulties 0, 1, 0, 1, 0, so difficulty 1 matches ids 1 and 3.
    r.diffcult = i % 2;
    t.records.push_back(r);
  }
  auto odd = t.GetAiLevel(1);
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0].id, 1);
  EXPECT_EQ(odd[1].id, 3);
  EXPECT_TRUE(t.GetAiLevel(7).empty());
}

TEST(DataTable, RealTablesLoadAndServeEveryMenuKey) {
  Engine e(test::TestConfig());
  auto* m = ConfigDataManager::I();
  // Counts the callbacks: a successful Init must report exactly once.
  int calls = 0;
  ASSERT_TRUE(m->Init([&] { ++calls; })) << m->lastError();
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(ConfigDataManager::IsLoaded());
  EXPECT_EQ(ConfigDataManager::configHeroData()->records.size(), 11u);
  EXPECT_EQ(ConfigDataManager::configAI()->records.size(), 10u);
  EXPECT_EQ(ConfigDataManager::configBattleMap()->records.size(), 6u);
  EXPECT_EQ(ConfigDataManager::configFighterNPC()->records.size(), 22u);
  // Every selectable mode (ARCADE .. TRANING) at every difficulty has its row.
  for (int mode = 0; mode < 4; ++mode)
    for (int dif = 0; dif < 4; ++dif) {
      // A row's id combines both choices as mode + 4 * difficulty, which gives ids 0 to 15. Mode 1
      // at difficulty 2, for example, is row id 9.
      const ConfigGameModeRecord* r = ConfigDataManager::configGameMode()->GetRecord(mode + 4 * dif);
      ASSERT_NE(r, nullptr) << "mode " << mode << " difficulty " << dif;
      EXPECT_EQ(r->GetGameDifficult(), dif);
    }
  for (size_t i = 0; i < ConfigDataManager::configAI()->records.size(); ++i)
    EXPECT_EQ(ConfigDataManager::configAI()->records[i].diffcult, static_cast<int>(i)) << "AI rows must be in level order";
}

TEST(DataTable, LoadingStopsAtABrokenTableAndNamesAssetAndField) {
  Engine e(test::TestConfig());
  test::ContentCopy copy;
  struct Case {
    const char* asset;
    // Edits the parsed JSON in place. Each case makes one fault of a different kind: a field left
    // out, an unknown enum value, a wrong value type, a wrong table type, an extra field or no
    // records at all.
    std::function<void(nlohmann::json&)> breakIt;
    std::vector<std::string> expect;  // all must appear in the message
    bool earlierLoaded;               // tables before this one are present
  } cases[] = {
      {"DataTable/ConfigHeroData", [](nlohmann::json& j) { j["records"][2].erase("MaxLevel"); },
       {"ConfigHeroData.json", "records[2].MaxLevel", "missing field"}, true},
      {"DataTable/ConfigFighter", [](nlohmann::json& j) { j["records"][4]["rank"] = "QQ"; },
       {"ConfigFighter.json", "records[4].rank", "unknown value \"QQ\""}, true},
      {"DataTable/ConfigAI", [](nlohmann::json& j) { j["records"][0]["melee_range"] = "far"; },
       {"ConfigAI.json", "records[0].melee_range", "expected a number"}, true},
      {"DataTable/ConfigGameMode", [](nlohmann::json& j) { j["type"] = "ConfigAI"; },
       {"ConfigGameMode.json", "type", "expected \"ConfigGameMode\""}, true},
      {"DataTable/ConfigBattleMap", [](nlohmann::json& j) { j["records"][1]["colour"] = "red"; },
       {"ConfigBattleMap.json", "records[1].colour", "unknown field"}, false},
      {"DataTable/ConfigDailyMission", [](nlohmann::json& j) { j.erase("records"); },
       {"ConfigDailyMission.json", "records", "missing field"}, true},
  };
  for (const Case& c : cases) {
    // The sound asset is kept and written back at the end of the round, so the next case starts
    // with its own fault alone.
    nlohmann::json original = copy.Read(c.asset);
    nlohmann::json broken = original;
    c.breakIt(broken);
    copy.Write(c.asset, broken);
    // A new store for each case reads the edited file, where one shared between cases could still
    // hold the earlier content in its cache.
    ResourceStore store(copy.root());
    AssetErrors errors;
    EXPECT_FALSE(ConfigDataManager::LoadAll(store, errors)) << c.asset;
    std::string msg = errors.Join();
    for (const std::string& part : c.expect) EXPECT_NE(msg.find(part), std::string::npos) << msg;
    // Some tables may be present after a failed load, but IsLoaded stays false until the set is
    // complete.
    EXPECT_FALSE(ConfigDataManager::IsLoaded());
    EXPECT_FALSE(ConfigDataManager::configDailyMission()) << "tables after the broken one stay empty";
    // The battle map is the probe for tables kept from before the fault. It is present in each
    // case except the one that breaks the battle map itself, so it must load ahead of the other
    // tables listed.
    EXPECT_EQ(ConfigDataManager::configBattleMap() != nullptr, c.earlierLoaded) << c.asset;
    copy.Write(c.asset, original);
  }
}

TEST(DataTable, InitReportsAMissingOrUnreadableTableWithoutCallingBack) {
  test::ContentCopy copy;
  Engine e(test::TestConfig());
  auto* m = ConfigDataManager::I();
  ResourceStore store(copy.root());
  // Points Init at the copy, so that removing or rewriting a file there changes what it loads.
  m->SetResourceStore(&store);
  bool called = false;
  std::string captured;
  log::SetCapture(&captured);

  copy.Remove("DataTable/ConfigAI");
  EXPECT_FALSE(m->Init([&] { called = true; }));
  EXPECT_NE(m->lastError().find("\"DataTable/ConfigAI\" not found"), std::string::npos) << m->lastError();

  // Drops what the first attempt cached, so the second Init has to read the file again.
  store.ClearCache();
  // The file exists again but breaks off in the middle of the object, which must be reported as
  // bad JSON and not as a missing asset.
  copy.WriteText("DataTable/ConfigAI", "{ \"type\": \"ConfigAI\", ");
  EXPECT_FALSE(m->Init([&] { called = true; }));
  EXPECT_NE(m->lastError().find("ConfigAI.json: not valid JSON"), std::string::npos) << m->lastError();
  log::SetCapture(nullptr);

  // Both failed attempts share this flag, so one check after them covers the two.
  EXPECT_FALSE(called);
  EXPECT_NE(captured.find("data tables not loaded"), std::string::npos);
  EXPECT_TRUE(ConfigDataManager::configHeroData()) << "tables before the broken one are kept";
  EXPECT_FALSE(ConfigDataManager::configAI());
}

TEST(DataTable, HeroRecordPricesAndRankSteps) {
  HeroDataRecord h;
  h.MaxLevel = 29;
  h.ranks = {ERank::D, ERank::C, ERank::B};
  h.skin_name = {"s0", "s1", "s2"};
  HeroDataRecord::CostUpgrade up;
  // The values are the required level, the amount and the currency. GetCoin and GetFragment pick
  // the entry by currency, not by position.
  up.cost = {{3, 150, CurrencyType::GOLD}, {0, 4, CurrencyType::FRAGMENT}};
  EXPECT_EQ(up.GetCoin().value, 300) << "the charged price is twice the authored one";
  EXPECT_EQ(up.GetCoin().currencyType, CurrencyType::GOLD);
  EXPECT_EQ(up.GetCoin().LevelRequire, 3);
  EXPECT_EQ(up.LevelRequire(), 3);
  // Doubling applies to the coin price; the fragment count is returned as authored.
  EXPECT_EQ(up.GetFragment().value, 4);
  // A step lasts ten levels and stops at the last rank: 19 / 10 = 1 gives C, and 45 / 10 = 4 is
  // held at step 2, which gives B.
  struct {
    int level, step;
    ERank rank;
  } steps[] = {{0, 0, ERank::D}, {9, 0, ERank::D}, {10, 1, ERank::C}, {19, 1, ERank::C}, {20, 2, ERank::B},
               {29, 2, ERank::B}, {45, 2, ERank::B}};
  for (auto& s : steps) {
    EXPECT_EQ(h.RankStepOf(s.level), s.step) << "level " << s.level;
    EXPECT_EQ(h.RankAtStep(h.RankStepOf(s.level)), s.rank) << "level " << s.level;
  }
  EXPECT_EQ(h.getMaxRank(), ERank::B);
  // Levels count from 0 to MaxLevel, so 29 means 30 of them.
  EXPECT_EQ(h.getMaxLevel_1(), 30);
  EXPECT_EQ(h.SkinAtStep(5), "") << "a short table gives no skin instead of reading past it";
}

TEST(DataTable, EnumKeysCompareByValue) {
  ConfigDailyMission t;
  t.primaryKeyName = "idMission";
  ConfigDailyMissionRecord a, b;
  a.idMission = ConfigDailyMissionRecord::TypeMission::CASINO;
  a.target = 2;
  b.idMission = ConfigDailyMissionRecord::TypeMission::LOGIN;
  b.target = 1;
  t.records = {a, b};
  ASSERT_NE(t.GetRecord(ConfigDailyMissionRecord::TypeMission::LOGIN), nullptr);
  EXPECT_EQ(t.GetRecord(ConfigDailyMissionRecord::TypeMission::LOGIN)->target, 1);
  // A plain number reaches the enum key too: 3 is the value of CASINO, whose row has target 2.
  EXPECT_EQ(t.GetRecord(3)->target, 2);
}

// The shipped economy: dearer heroes are stronger, and prices only climb with level.
TEST(DataTable, ShippedHeroCurveRises) {
  Engine e(test::TestConfig());
  ResourceStore store(INKSTRIKE_CONTENT_DIR);
  AssetErrors errors;
  ASSERT_TRUE(ConfigDataManager::LoadAll(store, errors)) << errors.Join();
  const auto& heroes = ConfigDataManager::configHeroData()->records;
  // The gem price starts at -1 so that a first hero costing 0 still passes the strict comparison.
  // Both values carry over from hero to hero, which makes the order of the table part of the
  // check.
  int lastPower = 0, lastGems = -1;
  for (size_t i = 0; i < heroes.size(); ++i) {
    const HeroDataRecord& h = heroes[i];
    CharacterInfo c;
    ASSERT_TRUE(store.LoadAsset("CharacterInfo/Hero/" + h.levelData, c, errors)) << errors.Join();
    EXPECT_GT(c.totalPower(0), lastPower) << h.name;
    lastPower = c.totalPower(0);
    EXPECT_GT(h.getGemUnlock(), lastGems) << h.name;
    lastGems = h.getGemUnlock();
    // Starts again for each hero, since coin prices are compared within one hero's levels and not
    // between heroes.
    int lastCoins = 0;
    for (int L = 0; L < h.MaxLevel; ++L) {
      // The result is used without a null test, so the table must hold an upgrade cost for each
      // level below MaxLevel.
      HeroDataRecord::Cost p = h.UpgradeCostAt(L)->GetCoin();
      // A level whose price is not in gold is passed over, and the next gold price is compared
      // with the last gold one before it.
      if (p.currencyType != CurrencyType::GOLD) continue;
      // Equal prices on neighbouring levels are accepted, unlike the power and gem prices of
      // heroes, which must rise strictly.
      EXPECT_GE(p.value, lastCoins) << h.name << " level " << L;
      lastCoins = p.value;
    }
  }
}
