#include <gtest/gtest.h>

#include <functional>
#include <sstream>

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
  std::ostringstream out;
  EXPECT_EQ(ReportContentCheck(store, out), 0) << out.str();
  EXPECT_NE(out.str().find(": 0 problems"), std::string::npos) << out.str();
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
  copy.Remove("CharacterInfo/AI_noxel_1");
  std::ostringstream out;
  EXPECT_EQ(ReportContentCheck(store, out), 1);
  EXPECT_NE(out.str().find("problem: "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"CharacterInfo/AI_noxel_1\" not found"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(": 1 problem\n"), std::string::npos) << out.str();
}

TEST(ContentCheck, ReferencesIntoAuthoredFoldersAreChecked) {
  test::ContentCopy copy;
  namespace fs = std::filesystem;
  using J = nlohmann::json;
  // Replace the authored folders with small ones whose faults are known.
  for (const char* dir : {"/Skins", "/Map", "/Animations"}) fs::remove_all(copy.root() + dir);
  fs::create_directories(copy.root() + "/Skins");
  fs::create_directories(copy.root() + "/Map");
  fs::create_directories(copy.root() + "/Animations/fighter");
  // Every skin but one, and only the first arena.
  const J heroes = copy.Read("DataTable/ConfigHeroData");
  for (const J& h : heroes["records"])
    for (const J& s : h["skin_name"]) copy.Write("Skins/" + s.get<std::string>(), J::object());
  const J opponents = copy.Read("DataTable/ConfigFighter");
  for (const J& o : opponents["records"])
    if (o["skin_name"] != "npc_sable") copy.Write("Skins/" + o["skin_name"].get<std::string>(), J::object());
  copy.Write("Map/arena_1", J{{"name", "arena_1"}});
  // Animations with early "Hit" events, except a late one on the last combo step and none on the counter.
  auto anim = [&](const std::string& name, float length, float hit) {
    J a = {{"length", length}, {"bones", J::object()}};
    if (hit >= 0) a["events"] = J::array({J{{"t", hit}, {"name", "Hit"}}});
    copy.Write("Animations/fighter/" + name, a);
  };
  copy.Write("Animations/fighter/skeleton", J{{"bones", J::array()}});
  for (const char* n : {"Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Strong_Dash", "Atk_Strong_1"}) anim(n, 0.4f, 0.1f);
  anim("Atk_Combo_3", 0.8f, 0.7f);
  anim("Counter_prepare", 0.5f, -1);
  for (const char* n : {"Normal_Skill_0", "Normal_Skill_1", "Skill_Ultimate_1", "Skill_Ultimate_Gale", "Skill_Beam_Gale"})
    anim(n, 2.0f, -1);
  ResourceStore store(copy.root());
  std::string msg = Joined(CheckContent(store));
  EXPECT_NE(msg.find("records[10].skin_name: skin \"npc_sable\" is not defined"), std::string::npos) << msg;
  EXPECT_NE(msg.find("AI_sable_0.json: animatorController: skin \"npc_sable\""), std::string::npos) << msg;
  EXPECT_NE(msg.find("records[1].prefab: template \"Map/arena_2\" not found"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("Map/arena_1\" not found"), std::string::npos) << msg;
  EXPECT_NE(msg.find("Base/Fighter.json: atkData[3].animATK_3: animation \"Atk_Combo_3\" hits at 0.7 s, not before endTime 0.62 s"),
            std::string::npos) << msg;
  EXPECT_NE(msg.find("counterStateData: animation \"Counter_prepare\" raises no \"Hit\" event"), std::string::npos) << msg;
  EXPECT_NE(msg.find("ultraMoveData.anim: animation \"Skill_Ultimate_Blade\" is not defined"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("Atk_Combo_0"), std::string::npos) << msg;
}
