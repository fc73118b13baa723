// The quick modes through the real binary, headless, driven by input scripts
// over the real menus: an arcade fight won and its result view, a survival run
// of five opponents, and a training fight ended from the HUD.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/RunBinary.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteSettingsStore.h"

using nlohmann::json;

namespace {

// What one run of the binary left behind: its exit code, its log and the dump lines flattened into
// strings, all filled in by Play. Showed looks for a substring, so a bare view name matches in
// whatever scene it appeared, while "Battle/RewardView/" pins down both the scene and the view.
struct GameRun {
  int code = -1;
  std::string output;
  std::vector<std::string> screens;  // "scene/view/dialogs" as they changed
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

class QuickModesE2E : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so a test starts with an empty directory and no
  // save left over from another one. StoredGold reads the database that Play's run left under data
  // in here.
  ink::test::TempDir dir;

  // Writes the script to disk, runs the binary to its end and turns each dump line into one
  // string. A line with scene MainScene, view MenuView and no dialogs becomes
  // "MainScene/MenuView/"; an open dialog adds its name and a comma.
  GameRun Play(const std::string& script, int seed) {
    dir.Write("script.txt", script);
    const std::string dump = dir / "ui.jsonl";
    auto r = ink::test::Inkstrike("--headless --autoplay --no-daily-gift --skip-tutorial --seed " + std::to_string(seed) + " --data-dir '" +
                                  (dir / "data") + "' --input-script '" + (dir / "script.txt") + "' --dump-ui '" +
                                  dump + "' --log-level info");
    GameRun run;
    run.code = r.code;
    run.output = std::move(r.output);
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
      // With exceptions turned off, a line that isn't valid JSON comes back as a discarded value
      // and is skipped instead of aborting the test.
      json j = json::parse(line, nullptr, false);
      if (j.is_discarded()) continue;
      // A null view becomes an empty part, so the scene and the dialogs keep their places between
      // the slashes.
      std::string s = j["scene"].get<std::string>() + "/" + (j["view"].is_null() ? "" : j["view"].get<std::string>()) + "/";
      for (auto& d : j["dialogs"]) s += d.get<std::string>() + ",";
      run.screens.push_back(s);
    }
    return run;
  }
  // Reads the coins from the save after the run has ended. It gives -1 when the store doesn't
  // open, the save isn't readable JSON or has no "gold" entry, so a missing save can't pass for a
  // balance of 0.
  int StoredGold() {
    auto store = ink::SqliteSettingsStore::Open(dir / "data/settings.db", nullptr);
    if (!store) return -1;
    json save = json::parse(store->GetString("SAVE_GAME_DATA", "{}"), nullptr, false);
    return save.is_object() && save.contains("gold") ? save["gold"].get<int>() : -1;
  }
};

// A script line starts with its frame; "+1" counts from the line before it, and the number after a
// wait-view name is the timeout in seconds. The text ends in a newline because the tests append
// their own lines directly to it.
constexpr const char* kToArcade =
    "1 wait-view MenuView 20\n"
    "+1 tap OnQuickFight\n"
    "+1 wait-view ArcadeView 10\n";

}  // namespace

// Ties three places together: the log names the chosen difficulty, the result view gives coins and
// bonus, and the save must hold their sum.
TEST_F(QuickModesE2E, AnArcadeFightWonPaysWhatTheScreenShowedAndLeadsBackToTheMenu) {
  GameRun r = Play(std::string(kToArcade) +
                   "+1 tap OnChangeDifficult\n"
                   "+1 tap OnSelectDifficult 1\n"  // MEDIUM
                   "+1 tap OnFight\n"
                   "+1 wait-view BoosterDialog 5\n"
                   "+10 tap OnNext\n"
                   "+1 wait-view Battle 10\n"
                   "+1 wait-view RewardView 300\n"
                   "+1 wait-view RatingDialog 5\n"
                   "+1 tap OnNo\n"
                   "+1 tap OnMainMenu\n"
                   "+1 wait-view MenuView 30\n",
               5);
  ASSERT_EQ(r.code, 0) << r.output << r.Joined();
  EXPECT_NE(r.output.find("quick fight: 0 at MEDIUM"), std::string::npos) << r.output;
  std::smatch m;
  // The groups capture the coins and the bonus. The assertion has to stop the test on a mismatch,
  // because the stoi calls below would throw on empty groups.
  ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(result view: won \((\d+) coins, bonus (\d+)\))"))) << r.output;
  EXPECT_EQ(std::stoi(m[1]), 250) << "the arcade's MEDIUM reward, as the screen showed it";
  // The bonus is taken from the log rather than fixed here: if the view showed 250 coins and a
  // bonus of 20, the save must hold 270.
  EXPECT_EQ(StoredGold(), 250 + std::stoi(m[2])) << "a new save starts without coins";
  // An exact comparison, so a dialog still open over the menu would fail it too.
  EXPECT_EQ(r.screens.back(), "MainScene/MenuView/");
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(QuickModesE2E, ASurvivalRunMeetsFiveDifferentOpponentsNoneOfThemTheHero) {
  GameRun r = Play(std::string(kToArcade) +
                   "+1 tap OnToggleMode\n"
                   "+1 tap OnFight\n"
                   "+1 wait-view BoosterDialog 5\n"
                   "+10 tap OnNext\n"
                   "+1 wait-view Battle 10\n"
                   "+1 wait-view RewardView 900\n",
               11);
  ASSERT_EQ(r.code, 0) << r.output << r.Joined();
  std::vector<int> opponents;
  std::smatch m;
  // The match results point into the searched string, so it has to stay alive and unchanged until
  // the numbers have been read from m.
  std::string rest = r.output;
  // The opening fight is logged in another form than the later ones: this line gives the hero and
  // the first opponent, and the pattern below finds those who follow.
  const std::regex first(R"(fight prepared \(mode 2, hero (\d+), opponent (\d+))");
  ASSERT_TRUE(std::regex_search(rest, m, first)) << r.output;
  const int hero = std::stoi(m[1]);
  opponents.push_back(std::stoi(m[2]));
  const std::regex next(R"(next survival opponent (\d+))");
  // A default-constructed iterator marks the end of the matches.
  for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), next); it != std::sregex_iterator(); ++it)
    opponents.push_back(std::stoi((*it)[1]));
  // One opponent from the prepared fight plus four from the "next" lines. The set below drops
  // duplicates, so it keeps five entries when no opponent came twice.
  ASSERT_EQ(opponents.size(), 5u) << r.output;
  EXPECT_EQ(std::set<int>(opponents.begin(), opponents.end()).size(), 5u) << "no opponent twice";
  // Hero and opponent rows are different tables: the hero's index is what the run leaves out.
  for (int o : opponents) EXPECT_NE(o, hero);
  EXPECT_NE(r.output.find("result view: won"), std::string::npos) << r.output;
}

TEST_F(QuickModesE2E, ATrainingFightEndsFromTheHudAndTheResultViewLeadsBackToItsScreen) {
  GameRun r = Play(std::string(kToArcade) +
                   "+1 tap OnOtherModes\n"
                   "+1 wait-view VersusView 10\n"
                   "+1 tap OnP1ChooseDone\n"
                   "+1 tap OnChooseOpponent 3\n"
                   "+1 tap StartGame\n"
                   "+1 wait-view Battle 10\n"
                   "+600 tap OnEndTraining\n"
                   "+1 wait-view RewardView 20\n"
                   "+1 tap OnRematch\n"  // the same partner again
                   "+1 wait-view EmptyView 20\n"
                   // The rematch's battle loads behind its cover and plays its opening first.
                   "+1500 tap OnEndTraining\n"
                   "+1 wait-view RewardView 20\n"
                   "+1 tap OnContinue\n"
                   "+1 wait-view VersusView 30\n",
               5);
  ASSERT_EQ(r.code, 0) << r.output << r.Joined();
  const size_t first = r.output.find("HUD: training ended");
  ASSERT_NE(first, std::string::npos) << r.output;
  // Searching from one character past the first hit finds a second, separate line, which proves
  // that the rematch was ended from the HUD as well.
  EXPECT_NE(r.output.find("HUD: training ended", first + 1), std::string::npos) << "the rematch ends too";
  EXPECT_NE(r.output.find("result view: training over (0 coins, bonus 0)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("fight prepared (mode 3"), std::string::npos) << r.output;
  EXPECT_EQ(r.screens.back(), "MainScene/VersusView/");
}

// Arrow keys and return replace the taps. The first key press in a view just brings up the
// highlight, which is why the menu needs two downs to get to its second button.
TEST_F(QuickModesE2E, TheKeyboardAloneReachesTheArcadeFightsAndComesBack) {
  GameRun r = Play(
      "1 wait-view MenuView 20\n"
      "+1 key down\n"  // the highlight shows on FIGHT...
      "+1 key down\n"  // ...and moves down to QUICK FIGHT
      "+1 key return\n"
      "+1 wait-view ArcadeView 10\n"
      "+1 key left\n"    // the highlight shows on FIGHT!
      "+1 key return\n"
      "+1 wait-view BoosterDialog 5\n"
      "+10 key down\n"  // the boosters' highlight shows on FIGHT
      "+1 key return\n"
      "+1 wait-view Battle 10\n"
      "+1 wait-view RewardView 300\n"
      "+1 wait-view RatingDialog 5\n"
      "+1 back\n"  // closes the rating prompt
      "+10 back\n"  // the result view's back is its main-menu button
      "+1 wait-view MenuView 30\n",
      5);
  ASSERT_EQ(r.code, 0) << r.output << r.Joined();
  // The script ends back at the menu, so the visit to the result view has to be looked up among
  // the earlier screens.
  EXPECT_TRUE(r.Showed("Battle/RewardView/")) << r.Joined();
  EXPECT_EQ(r.screens.back(), "MainScene/MenuView/");
}
