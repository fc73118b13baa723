#include <gtest/gtest.h>

#include <functional>

#include "DataTestUtil.h"
#include "data/ContentCheck.h"
#include "platform/resources/ResourceStore.h"

using namespace ink;

namespace {

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& m : v) s += m + "\n";
  return s;
}

}  // namespace

TEST(ContentCheck, ShippedContentIsSound) {
  ResourceStore store(INKSTRIKE_CONTENT_DIR);
  std::vector<std::string> notes;
  std::vector<std::string> problems = CheckContent(store, &notes);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  for (auto& n : notes) std::cout << "note: " << n << "\n";
}

TEST(ContentCheck, ABrokenCopyIsReportedByAssetAndField) {
  test::ContentCopy copy;
  using J = nlohmann::json;
  struct Case {
    const char* asset;
    std::function<void(J&)> breakIt;
    std::vector<std::string> expect;
  } cases[] = {
      // A row names a stat asset that does not exist.
      {"DataTable/ConfigFighter", [](J& j) { j["records"][3]["level_data"] = "vantis_0,nobody_9"; },
       {"ConfigFighter.json: records[3].level_data[1]", "\"CharacterInfo/AI_nobody_9\" not found"}},
      {"DataTable/ConfigFighter", [](J& j) { j["records"][5]["level_data"] = "kragg_0,,kragg_1"; },
       {"records[5].level_data[1]", "empty power-level name"}},
      {"DataTable/ConfigHeroData", [](J& j) { j["records"][6]["levelData"] = "nobody"; },
       {"ConfigHeroData.json: records[6].levelData", "\"CharacterInfo/Hero/nobody\" not found"}},
      {"DataTable/ConfigHeroData", [](J& j) { j["records"][2]["ranks"] = J::array({"C", "B"}); },
       {"records[2].ranks", "MaxLevel 29 needs 3"}},
      {"DataTable/ConfigHeroData", [](J& j) { j["records"][4]["upgradeCosts"].erase(29); },
       {"records[4].upgradeCosts", "needs one per level 0..29"}},
      {"DataTable/ConfigAI", [](J& j) { std::swap(j["records"][3], j["records"][4]); },
       {"ConfigAI.json: records[3].diffcult", "must be level 3"}},
      {"DataTable/ConfigAI", [](J& j) { j["records"][8]["melee_rate"] = 140; },
       {"records[8].melee_rate", "0..100"}},
      {"DataTable/ConfigGameMode", [](J& j) { j["records"].erase(9); },
       {"ConfigGameMode.json: records", "no row with id 9 (mode 1, difficulty 2)"}},
      {"DataTable/ConfigGameMode", [](J& j) { j["records"][5]["id"] = 4; },
       {"records[5].id", "never found"}},
      {"DataTable/ConfigDailyMission", [](J& j) { j["records"][7]["idMission"] = "CASINO"; },
       {"records[7].idMission", "same type", "no task for UPGRADE_HERO"}},
      // A power level loses one of the hits its animations raise.
      {"CharacterInfo/Base/Brawler", [](J& j) { j["hitDataList"].erase(9); },
       {"Base/Brawler.json: hitDataList", "no entry for DASH_ATK"}},
      // A hero asset mistypes a field; strict reading names it.
      {"CharacterInfo/Hero/quill", [](J& j) { j["maxKI"] = "lots"; },
       {"Hero/quill.json: maxKI", "expected a number"}},
      {"CharacterInfo/Base/Fighter", [](J& j) { j["atkData"][1]["changeTime"] = 0.9; },
       {"Base/Fighter.json: atkData[1].changeTime", "after endTime"}},
      {"CharacterInfo/Base/Fighter", [](J& j) { j["ultimateMoveData"]["kiCost"] = 500; },
       {"ultimateMoveData.kiCost", "above maxKI"}},
  };
  for (const Case& c : cases) {
    J original = copy.Read(c.asset);
    J broken = original;
    c.breakIt(broken);
    copy.Write(c.asset, broken);
    ResourceStore store(copy.root());
    std::string msg = Joined(CheckContent(store));
    for (const std::string& part : c.expect) EXPECT_NE(msg.find(part), std::string::npos) << c.asset << ":\n" << msg;
    copy.Write(c.asset, original);
  }
  ResourceStore store(copy.root());
  EXPECT_TRUE(CheckContent(store).empty()) << "every case restored its asset";
}

TEST(ContentCheck, ReferencesIntoAuthoredFoldersAreChecked) {
  test::ContentCopy copy;
  std::filesystem::create_directories(copy.root() + "/Skins");
  std::filesystem::create_directories(copy.root() + "/Map");
  // Define every skin but one, and only the first arena.
  nlohmann::json skins = {{"skins", nlohmann::json::object()}};
  ResourceStore probe(copy.root());
  for (int h = 0; h < 11; ++h) {
    auto hero = copy.Read("DataTable/ConfigHeroData")["records"][h];
    for (auto& s : hero["skin_name"]) skins["skins"][s.get<std::string>()] = nlohmann::json::object();
  }
  for (auto& o : copy.Read("DataTable/ConfigFighter")["records"])
    if (o["skin_name"] != "npc_sable") skins["skins"][o["skin_name"].get<std::string>()] = nlohmann::json::object();
  copy.Write("Skins/catalog", skins);
  copy.Write("Map/arena_1", nlohmann::json{{"name", "arena_1"}});
  ResourceStore store(copy.root());
  std::string msg = Joined(CheckContent(store));
  EXPECT_NE(msg.find("records[10].skin_name: skin \"npc_sable\" is not defined"), std::string::npos) << msg;
  EXPECT_NE(msg.find("AI_sable_0.json: animatorController: skin \"npc_sable\""), std::string::npos) << msg;
  EXPECT_NE(msg.find("records[1].prefab: template \"Map/arena_2\" not found"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("Map/arena_1\" not found"), std::string::npos) << msg;
}
