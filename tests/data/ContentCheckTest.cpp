/*
 * Runs the content checker on the shipped content, which must give no problems, and on copies with
 * known faults, where the messages must name the asset and the field. CheckContent returns its
 * findings as a list of texts, while ReportContentCheck prints them with a count and returns a
 * status, 0 for sound content. The table-driven tests break a shared copy, check it and restore it
 * before the next case, then check once more that nothing was left broken. The last test instead
 * replaces whole folders with small ones and looks for several faults in one run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "DataTestUtil.h"
#include "data/ContentCheck.h"
#include "platform/resources/ResourceStore.h"

using namespace ink;

namespace {

// Puts each message on its own line, so one search covers the whole list. An empty list gives an
// empty text, which the later tests use as the sign of sound content.
std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& m : v) s += m + "\n";
  return s;
}

}  // namespace

TEST(ContentCheck, ShippedContentIsSound) {
  ResourceStore store(INKSTRIKE_CONTENT_DIR);
  // Notes are gathered apart from the problems and do not count against the content here.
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
  // Many faults follow from how tables are read. The name "nobody_9" leads to asset AI_nobody_9.
  // MaxLevel 29 covers steps 0 to 2 and so needs three ranks. Row id 9 is mode 1 + 4 * difficulty
  // 2. A repeated id is never found because the first match wins, and a second CASINO row takes
  // the place of UPGRADE_HERO.
  struct Case {
    const char* asset;
    std::function<void(J&)> breakIt;
    // Each of these must occur somewhere in the output. Further messages are allowed, since one
    // fault can have several results: the repeated mission is both a duplicate and a missing task.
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
    // Built after the fault is written, so nothing read in an earlier case can answer for the
    // edited asset.
    ResourceStore store(copy.root());
    std::string msg = Joined(CheckContent(store));
    for (const std::string& part : c.expect) EXPECT_NE(msg.find(part), std::string::npos) << c.asset << ":\n" << msg;
    copy.Write(c.asset, original);
  }
  // Reads the restored copy without a fault, then serves the report below as well, so the removal
  // must show even in a store that has already been through the content.
  ResourceStore store(copy.root());
  EXPECT_TRUE(CheckContent(store).empty()) << "every case restored its asset";
  // Takes away one stat asset that the tables refer to. That must count as exactly one problem,
  // with the singular word in the summary line.
  copy.Remove("CharacterInfo/AI_noxel_1");
  std::ostringstream out;
  EXPECT_EQ(ReportContentCheck(store, out), 1);
  EXPECT_NE(out.str().find("problem: "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"CharacterInfo/AI_noxel_1\" not found"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(": 1 problem\n"), std::string::npos) << out.str();
}

// Pictures, fonts and the roster: each problem is named with its file.
TEST(ContentCheck, SpritesFontsAndTheRosterAreChecked) {
  namespace fs = std::filesystem;
  using J = nlohmann::json;
  test::ContentCopy copy;
  // Makes a new store for each call, so a check sees the files as they are now and not as an
  // earlier call cached them.
  auto check = [&] {
    ResourceStore store(copy.root());
    return Joined(CheckContent(store));
  };
  // Overwrites eight bytes in place. Opening for both reading and writing keeps the rest of the
  // file and its length, so the font fails by its checksum and not as truncated.
  auto damage = [](const std::string& file, std::streamoff at) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write("\x5a\x5a\x5a\x5a\x5a\x5a\x5a\x5a", 8);
  };
  struct Case {
    const char* what;
    // Cases carry their own way to restore, because some change JSON assets through the copy and
    // others remove, cut or overwrite plain files.
    std::function<void()> breakIt, restore;
    std::vector<std::string> expect;
  };
  const std::string font = copy.root() + "/Fonts/DejaVuSansCondensed.ttf";
  const std::string fontBackup = copy.root() + "/font.bak";
  const std::string roster = copy.root() + "/roster.json";
  const std::string rosterBackup = copy.root() + "/roster.bak";
  // The backups must be taken before the first case runs, as the restore steps and the roster
  // edits read from them.
  fs::copy_file(font, fontBackup);
  fs::copy_file(roster, rosterBackup);
  // Works whether the case removed the font or damaged it. Without overwrite_existing, copy_file
  // fails when the target is still there.
  auto restoreFont = [&] { fs::copy_file(fontBackup, font, fs::copy_options::overwrite_existing); };
  auto restoreRoster = [&] { fs::copy_file(rosterBackup, roster, fs::copy_options::overwrite_existing); };
  // Starts from the backup, so an edit does not depend on the state of the current roster. The
  // output stream is a temporary that closes at the end of its statement, which puts the file on
  // disk before the check reads it.
  auto editRoster = [&](const std::function<void(J&)>& edit) {
    std::ifstream in(rosterBackup);
    J r = J::parse(in);
    edit(r);
    std::ofstream(roster) << r.dump(1);
  };
  // Both originals are read while the copy is still sound, and they serve the breaking and the
  // restoring.
  const J coin = copy.Read("Sprites/coin");
  const J pause = copy.Read("UI/PauseView");
  const Case cases[] = {
      {"a missing sprite", [&] { copy.Remove("Sprites/coin"); }, [&] { copy.Write("Sprites/coin", coin); },
       {"DemoRow.json: Coin Image.sprite: sprite \"coin\" not found"}},
      {"a broken sprite", [&] { copy.WriteText("Sprites/coin", "{\"shapes\": ["); },
       [&] { copy.Write("Sprites/coin", coin); }, {"Sprites/coin.json", "sprite \"coin\" not found or broken"}},
      {"a template naming no sprite", [&] {
         // Changes the sprite name of one component deep in a copy of the template, so the fault
         // must be found by walking down the children. The original stays as it was for the
         // restore.
         J t = pause;
         t["children"][1]["children"][2]["components"][1]["sprite"] = "button_primry";
         copy.Write("UI/PauseView", t);
       },
       [&] { copy.Write("UI/PauseView", pause); }, {"PauseView.json: Content/", "sprite \"button_primry\" not found"}},
      {"a missing font", [&] { fs::remove(font); }, restoreFont, {"DejaVuSansCondensed.ttf: font missing"}},
      {"a truncated font", [&] { fs::resize_file(font, 200000); }, restoreFont,
       {"DejaVuSansCondensed.ttf: damaged font", "truncated"}},
      {"a garbled font", [&] { damage(font, 150000); }, restoreFont, {"DejaVuSansCondensed.ttf: damaged font", "checksum"}},
      {"no roster", [&] { fs::remove(roster); }, restoreRoster, {"roster.json: missing"}},
      {"a broken roster", [&] { std::ofstream(roster) << "{\"heroes\": ["; }, restoreRoster,
       {"roster.json: not a readable JSON object"}},
      {"roster ids not in a table", [&] {
         // Three faults in one edit, each expected under its own path. Hero ids run from 0 to 10,
         // so the added 11 has no table row, nor has opponent 40, and arena id 1 is then used
         // twice.
         editRoster([](J& r) {
           r["heroes"].push_back({{"id", 11}, {"key", "ghost"}});
           r["opponents"][0]["id"] = 40;
           r["arenas"][2]["id"] = 1;
         });
       },
       restoreRoster,
       {"heroes[11].id: id 11 is not a row of", "opponents[0].id: id 40 is not a row of", "arenas[2].id: id 1 is listed twice"}},
  };
  for (const Case& c : cases) {
    c.breakIt();
    const std::string msg = check();
    for (const std::string& part : c.expect) EXPECT_NE(msg.find(part), std::string::npos) << c.what << ":\n" << msg;
    c.restore();
  }
  EXPECT_EQ(check(), "") << "every case restored what it broke";
}

TEST(ContentCheck, ReferencesIntoAuthoredFoldersAreChecked) {
  test::ContentCopy copy;
  namespace fs = std::filesystem;
  using J = nlohmann::json;
  // Replace the authored folders with small ones whose faults are known.
  for (const char* dir : {"/Skins", "/Map", "/Animations"}) fs::remove_all(copy.root() + dir);
  // The folders start empty, so whatever the checker misses in them is something this test left
  // out on purpose.
  fs::create_directories(copy.root() + "/Skins");
  fs::create_directories(copy.root() + "/Map");
  fs::create_directories(copy.root() + "/Animations/fighter");
  // Every skin but one, and only the first arena.
  const J heroes = copy.Read("DataTable/ConfigHeroData");
  // Empty objects are enough for the skins, as the expectations below ask only whether a name is
  // defined.
  for (const J& h : heroes["records"])
    for (const J& s : h["skin_name"]) copy.Write("Skins/" + s.get<std::string>(), J::object());
  const J opponents = copy.Read("DataTable/ConfigFighter");
  for (const J& o : opponents["records"])
    if (o["skin_name"] != "npc_sable") copy.Write("Skins/" + o["skin_name"].get<std::string>(), J::object());
  // The second row of the battle map table names arena_2, which is not written and must be
  // reported.
  copy.Write("Map/arena_1", J{{"name", "arena_1"}});
  // Animations with early "Hit" events, except a late one on the last combo step and none on the counter.
  auto anim = [&](const std::string& name, float length, float hit) {
    // A negative hit time leaves the events out altogether, while 0 would still write a "Hit" at
    // the very start.
    J a = {{"length", length}, {"bones", J::object()}};
    if (hit >= 0) a["events"] = J::array({J{{"t", hit}, {"name", "Hit"}}});
    copy.Write("Animations/fighter/" + name, a);
  };
  copy.Write("Animations/fighter/skeleton", J{{"bones", J::array()}});
  for (const char* n : {"Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Strong_Dash", "Atk_Strong_1"}) anim(n, 0.4f, 0.1f);
  // The last combo step ends at 0.62 s, so a hit at 0.7 s comes too late although the animation
  // itself runs to 0.8 s. The hits at 0.1 s above are early enough.
  anim("Atk_Combo_3", 0.8f, 0.7f);
  anim("Counter_prepare", 0.5f, -1);
  // Skill_Ultimate_Blade is left out of this list, which gives the missing animation expected
  // below.
  for (const char* n : {"Normal_Skill_0", "Normal_Skill_1", "Skill_Ultimate_1", "Skill_Ultimate_Gale", "Skill_Beam_Gale"})
    anim(n, 2.0f, -1);
  ResourceStore store(copy.root());
  std::string msg = Joined(CheckContent(store));
  // One missing skin shows up in two places, first in the opponent's table row and then in the
  // stat asset that names it as its animatorController.
  EXPECT_NE(msg.find("records[10].skin_name: skin \"npc_sable\" is not defined"), std::string::npos) << msg;
  EXPECT_NE(msg.find("AI_sable_0.json: animatorController: skin \"npc_sable\""), std::string::npos) << msg;
  EXPECT_NE(msg.find("records[1].prefab: template \"Map/arena_2\" not found"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("Map/arena_1\" not found"), std::string::npos) << msg;
  EXPECT_NE(msg.find("Base/Fighter.json: atkData[3].animATK_3: animation \"Atk_Combo_3\" hits at 0.7 s, not before endTime 0.62 s"),
            std::string::npos) << msg;
  EXPECT_NE(msg.find("counterStateData: animation \"Counter_prepare\" raises no \"Hit\" event"), std::string::npos) << msg;
  EXPECT_NE(msg.find("ultraMoveData.anim: animation \"Skill_Ultimate_Blade\" is not defined"), std::string::npos) << msg;
  // The sound animation must not be named at all. Like the check on arena_1, this guards against a
  // checker that complains about everything in the folder.
  EXPECT_EQ(msg.find("Atk_Combo_0"), std::string::npos) << msg;
}
