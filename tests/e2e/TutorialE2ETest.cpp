// A new player from an empty data directory, through the real binary run
// headless: the first launch goes into the tutorial fight, each control is
// taught in turn (keys, then pad-style presses by control name), the free
// fight is won, its rewards are paid, and the menus follow; a second start goes
// to the menus, and a quit halfway brings the tutorial back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/DataManager.h"
#include "platform/RunBinary.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteSettingsStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct TutRun {
  int code = -1;
  std::string output;
  std::vector<std::string> screens;  // "scene/view/dialogs/popups" per dump line
  bool Showed(const std::string& what) const {
    for (auto& s : screens)
      if (s.find(what) != std::string::npos) return true;
    return false;
  }
  std::string Joined() const {
    std::string s;
    for (auto& x : screens) s += x + "\n";
    return s;
  }
};

class Tutorial : public ::testing::Test {
 protected:
  ink::test::TempDir dir;
  std::string data() const { return dir / "data"; }

  TutRun Play(const std::string& script, const std::string& extra = "") {
    dir.Write("script.txt", script);
    const std::string dump = dir / "ui.jsonl";
    fs::remove(dump);
    ink::test::RunResult r = ink::test::Inkstrike("--headless --seed 3 --data-dir '" + data() + "' --input-script '" +
                                                  (dir / "script.txt") + "' --dump-ui '" + dump + "' " + extra);
    TutRun out;
    out.code = r.code;
    out.output = std::move(r.output);
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
      json j = json::parse(line, nullptr, false);
      if (j.is_discarded()) continue;
      std::string s = j["scene"].get<std::string>() + "/" + (j["view"].is_null() ? "" : j["view"].get<std::string>()) + "/";
      for (auto& d : j["dialogs"]) s += d.get<std::string>() + ",";
      s += "/";
      for (auto& p : j["popups"]) s += p.get<std::string>() + ",";
      out.screens.push_back(s);
    }
    return out;
  }

  std::unique_ptr<ink::SqliteSettingsStore> Store() {
    return ink::SqliteSettingsStore::Open(data() + "/settings.db", nullptr);
  }
};

// The taught steps, each waited for by its prompt. An attack pressed while the
// stick is taught must not count towards the three strikes.
std::string TaughtSteps() {
  return "1 wait-view TutorialStep1 40\n"
         "+1 key j\n"
         "+1 key j\n"
         "+1 key j\n"
         "+5 axis Horizontal 1.0 400\n"
         "+1 wait-view TutorialStep2 10\n"
         "+10 key j\n"
         "+20 key j\n"
         "+20 key j\n"
         "+1 wait-view TutorialStep3 10\n"
         "+10 hold BLOCK 90\n"
         "+1 wait-view TutorialStep4 10\n"
         "+10 hold KI 900\n"
         "+1 wait-view TutorialStep5 20\n"
         "+10 key space\n"
         "+1 wait-view TutorialStep6 10\n"
         "+10 hold CHARGE 90\n"
         "+1 wait-view TutorialStep7 10\n"
         "+10 press BEAM\n"
         "+1 wait-view TutorialStep8 10\n"
         "+10 press ULTRA\n"
         "+1 wait-view TutorialStep9 10\n";
}

// The free fight: walk in and strike until the win popup.
std::string FreeFight() {
  std::string s = "+1 axis Horizontal 1.0 12000\n";
  for (int i = 0; i < 1500; ++i) s += "+8 press ATK\n";
  return s;
}

}  // namespace

TEST_F(Tutorial, ANewPlayerIsTaughtEachControlWinsTheFreeFightAndReachesTheMenus) {
  TutRun r = Play(TaughtSteps() + FreeFight() +
               "+1 wait-view PopupWin 300\n"
               "+90 tap OnNoThank\n"
               "+1 wait-view PopupShowCardHero 5\n"
               "+90 tap OnClose\n"
               "+300 tap OnNext\n"
               "+1 wait-view MenuView 30\n");
  ASSERT_EQ(r.code, 0) << r.output << r.Joined();
  EXPECT_TRUE(r.Showed("Tutorial/")) << r.Joined();
  // The three early strikes did not complete the strike step by themselves.
  EXPECT_EQ(r.output.find("tutorial: step 2"), r.output.rfind("tutorial: step 2")) << r.output;
  for (const char* prompt : {"step 1: \"Walk up to your rival: A/D or the left stick\"",
                             "step 2: \"Strike three times: J or pad A\"", "step 5: \"Flash behind your rival: SPACE",
                             "step 9: \"Now finish the fight!\""})
    EXPECT_NE(r.output.find(prompt), std::string::npos) << prompt << "\n" << r.output;
  EXPECT_EQ(r.screens.back().rfind("MainScene/MenuView/", 0), 0u) << r.Joined();
  auto store = Store();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("stick.first", 0), 1);
  EXPECT_EQ(store->GetInt("MenuView", 0), 1) << "the menu's first guided step is armed";
  const json save = json::parse(store->GetString(ink::DataManager::kSaveKey, "{}"), nullptr, false);
  ASSERT_FALSE(save.is_discarded());
  EXPECT_EQ(save.value("gold", 0), 1000);
  EXPECT_EQ(save.value("diamond", 0), 10);
  EXPECT_EQ(store->GetInt("hero_0", 0), 2);
  EXPECT_EQ(store->GetInt("campaign.target.map", 0), 0);
  EXPECT_EQ(store->GetInt("campaign.target.level", 0), 0);
  EXPECT_EQ(store->GetInt("campaign.starreward", 0), 0);
  EXPECT_FALSE(store->HasKey("storymode.level.0.dif.0.map-1"));

  TutRun again = Play("1 wait-view MenuView 20\n");
  ASSERT_EQ(again.code, 0) << again.output;
  EXPECT_FALSE(again.Showed("Tutorial/")) << again.Joined();
}

TEST_F(Tutorial, AQuitHalfwayBringsTheTutorialBackOnTheNextStart) {
  TutRun r = Play("1 wait-view TutorialStep1 40\n+5 axis Horizontal 1.0 400\n+1 wait-view TutorialStep2 10\n");
  ASSERT_EQ(r.code, 0) << r.output << r.Joined();
  {
    auto store = Store();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("stick.first"));
  }
  TutRun again = Play("1 wait-view TutorialStep1 40\n");
  ASSERT_EQ(again.code, 0) << again.output << again.Joined();
}

TEST_F(Tutorial, SkipTutorialKeepsTheFirstLaunchInTheMenus) {
  TutRun r = Play("1 wait-view MenuView 20\n", "--skip-tutorial");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(r.Showed("Tutorial/")) << r.Joined();
}
