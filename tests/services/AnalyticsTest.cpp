// Analytics on the desktop: the design's events and user properties as JSON
// lines with a timestamp, nothing before the service is ready, and the
// player's switch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

#include "../platform/TempDir.h"
#include "../platform/TestEngine.h"
#include "battle/GameManager.h"
#include "data/save/DataManager.h"
#include "platform/settings/SettingsStore.h"
#include "services/AnalyticsManager.h"

using namespace ink;
using nlohmann::json;

namespace {

// Parses one JSON value per line. A blank or half-written line makes json::parse throw, which
// fails the test, while a file that cannot be opened gives an empty vector.
std::vector<json> ReadLines(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(json::parse(line));
  return out;
}

// Drops the lines without an "event" key, such as the user property lines, and keeps file order,
// so the tests can address events by position.
std::vector<json> Events(const std::vector<json>& lines) {
  std::vector<json> out;
  for (auto& l : lines)
    if (l.contains("event")) out.push_back(l);
  return out;
}

}  // namespace

// Analytics is initialised before the save data because what is logged before Init is dropped; the
// other way round, whatever loading the save reports would be lost.
TEST(Analytics, EventsAndPropertiesAreJsonLinesWithTheirTime) {
  Engine engine{test::TestConfig()};
  test::TempDir dir;
  GameSaveData saved = GameSaveData::Fresh();
  saved.playedDay = 3;
  Settings().SetString(DataManager::kSaveKey, saved.ToJson());  // read before the save data is loaded
  AnalyticsManager& a = AnalyticsManager::instance();
  a.Init(dir / "analytics.jsonl");
  ASSERT_TRUE(a.IsInit);
  DataManager* dm = DataManager::I();
  dm->Init();
  dm->AddDiamond(60, "Test");
  dm->SpendDiamond(50, "TabChestCommon");
  // A negative amount is reported as spending, with the sign removed: -3 of fragment 2 must come
  // out as spend_virtual_currency with itemsID "hero_2" and value "3".
  dm->AddFragment(2, -3, "PopupConvert");
  dm->SetMapCurrent(1);
  // Map 1 and level 3 feed the "level" parameter of the videoAds event below. GetLevelCurrent
  // takes the level first and the map second.
  dm->SetLevelCurrent(3);
  a.videoAds("Casino");
  // Difficulty 1 is what makes the winrate event below say "hard".
  GameManager::I()->SetDif(1);
  a.winrate("5", "win", "");
  a.winrateTournament("lose");
  a.tutorial_begin();

  const auto lines = ReadLines(dir / "analytics.jsonl");
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (auto& l : lines) EXPECT_TRUE(std::regex_match(l.at("time").get<std::string>(), iso)) << l.dump();
  // Each playDayTotal line overwrites the flag, so the last one decides. The value is compared as
  // text, "3" and not 3.
  bool playDay = false;
  for (auto& l : lines)
    if (l.value("property", "") == "playDayTotal") playDay = l.at("value") == "3";
  EXPECT_TRUE(playDay);

  const auto ev = Events(lines);
  std::vector<std::string> names;
  for (auto& e : ev) names.push_back(e.at("event"));
  // The test never logs "login" itself: Init writes it, which is why it comes first.
  EXPECT_EQ(names, (std::vector<std::string>{"login", "earn_virtual_currency", "spend_virtual_currency",
                                             "spend_virtual_currency", "videoAds", "winrate", "winrate_tournament",
                                             "tutorial_begin"}));
  // Comparing the whole object also fails on an extra parameter, unlike the two single-key checks
  // that follow.
  EXPECT_EQ(ev[2].at("params"), json({{"action", ""}, {"itemsID", "gem"}, {"value", "50"}, {"location", "TabChestCommon"}}));
  EXPECT_EQ(ev[3].at("params").at("itemsID"), "hero_2");
  EXPECT_EQ(ev[3].at("params").at("value"), "3");
  EXPECT_EQ(ev[4].at("params"), json({{"location", "Casino"}, {"level", std::to_string(GameManager::GetLevelCurrent(3, 1))}}));
  EXPECT_EQ(ev[5].at("params"), json({{"level", "5"}, {"status", "win"}, {"dif", "hard"}, {"firstWinCount", ""}}));
  EXPECT_EQ(ev[6].at("params"), json({{"level", "Round_1_16"}, {"status", "lose"}}));
  EXPECT_FALSE(ev[0].at("user").get<std::string>().empty());  // the data folder's own identifier
}

TEST(Analytics, NothingIsRecordedBeforeTheServiceIsReadyOrWhenItCannotRun) {
  Engine engine{test::TestConfig()};
  test::TempDir dir;
  AnalyticsManager& a = AnalyticsManager::instance();
  a.LogEvent("show_inter");
  EXPECT_TRUE(a.recent().empty());

  a.Init(dir.path());  // a folder, not a file: the service cannot append to it
  EXPECT_FALSE(a.IsInit);
  EXPECT_NE(a.dependencyStatus, "available");
  a.LogEvent("show_inter");
  EXPECT_TRUE(a.recent().empty());
}

// An event logged while the switch is off is dropped, not queued: Play_Level_3 follows login
// directly. The file is read with no closing call, so lines must have reached it when LogEvent
// returns.
TEST(Analytics, ThePlayersSwitchStopsAndRestartsRecordingAtOnce) {
  Engine engine{test::TestConfig()};
  test::TempDir dir;
  AnalyticsManager& a = AnalyticsManager::instance();
  a.Init(dir / "analytics.jsonl");
  AnalyticsManager::SetEnabled(false);
  // The fallback is 1, so reading 0 proves that the choice was stored.
  EXPECT_EQ(Settings().GetInt(AnalyticsManager::kEnabledKey, 1), 0);
  a.LogEvent("show_inter");
  a.OnSetProperty("playDayTotal", int64_t{4});
  AnalyticsManager::SetEnabled(true);
  a.LogEvent("Play_Level_3");
  std::vector<std::string> names;
  for (auto& e : Events(ReadLines(dir / "analytics.jsonl"))) names.push_back(e.at("event"));
  EXPECT_EQ(names, (std::vector<std::string>{"login", "Play_Level_3"}));
}
