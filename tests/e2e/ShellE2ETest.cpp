// The game from its start, through the real binary run headless and driven by
// input scripts (tap, wait-view, back): boot, the update check, the main menu,
// the settings, the back key, a fight started from the menu, and the
// developer switches.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// What one run left behind. Play appends to dump and screens in the same loop pass, so an index
// means the same moment in both: dump has the full JSON, screens the short form.
struct GameRun {
  int code = -1;
  std::string output;      // stdout and stderr
  std::vector<json> dump;  // --dump-ui lines
  // The dump lines' "scene/view/dialog,dialog" in order, for quick checks.
  std::vector<std::string> screens;
  // A substring search over the whole run: "MenuView" matches in whatever scene it came up, and
  // "BootScene//MessageDialog," matches the dialog over a scene without a view.
  bool Showed(const std::string& what) const {
    for (auto& s : screens)
      if (s.find(what) != std::string::npos) return true;
    return false;
  }
};

// Fixture for tests that run the binary once or several times on one data directory. A second Play
// in the same test finds what the first one stored, which is how a restart is imitated.
class Shell : public ::testing::Test {
 protected:
  ink::test::TempDir dir;
  std::string data() const { return dir / "data"; }

  // Runs the binary with the script and reads its dump back. The extra text goes at the end of the
  // command line; without "--autoplay" in it the bot isn't switched on, unlike in the quick mode
  // tests.
  GameRun Play(const std::string& script, const std::string& extra = "") {
    dir.Write("script.txt", script);
    const std::string dump = dir / "ui.jsonl";
    // The dump's path is the same for all runs of a test. Without the removal, a run that stops
    // before writing its own dump would be judged by the screens of the run before it.
    fs::remove(dump);
    ink::test::RunResult run =
        ink::test::Inkstrike("--headless --seed 5 --no-daily-gift --skip-tutorial --data-dir '" + data() + "' --input-script '" +
                             (dir / "script.txt") + "' --dump-ui '" + dump + "' " + extra);
    GameRun r;
    r.code = run.code;
    r.output = std::move(run.output);
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
      // Parsing without exceptions: a line that isn't valid JSON is discarded and skipped, so
      // screens and dump stay in step.
      json j = json::parse(line, nullptr, false);
      if (j.is_discarded()) continue;
      std::string s =
          j["scene"].get<std::string>() + "/" + (j["view"].is_null() ? "" : j["view"].get<std::string>()) + "/";
      for (auto& d : j["dialogs"]) s += d.get<std::string>() + ",";
      r.screens.push_back(s);
      // The move comes last because the short form above is still built from j.
      r.dump.push_back(std::move(j));
    }
    return r;
  }

  // Puts the remote values into the data directory before a run. The directory is created first,
  // since the binary may not have run yet; call this before Play, as the values are read during
  // the boot.
  void RemoteValues(const std::string& text) {
    fs::create_directories(data());
    dir.Write("data/remote_config.json", text);
  }

  // Opens the same database the binary uses, and gives null when that fails. Tests that run the
  // binary again keep the result in an inner block, so the store is closed before the next run
  // starts.
  std::unique_ptr<ink::SqliteSettingsStore> Store() {
    return ink::SqliteSettingsStore::Open(data() + "/settings.db", nullptr);
  }
};

// Puts one entry on a line, for failure messages and for comparing whole sequences: two lists
// joined this way show their difference as readable text.
std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& x : v) s += x + "\n";
  return s;
}

}  // namespace

TEST_F(Shell, AFirstLaunchBootsIntoTheMainMenuAndStoresNothingThatSkipsTheTutorial) {
  GameRun r = Play("1 wait-view MenuView 20\n");
  ASSERT_EQ(r.code, 0) << r.output;
  // The assertion also guards the front and back calls below, which need at least one entry.
  ASSERT_GE(r.screens.size(), 3u) << Joined(r.screens);
  EXPECT_EQ(r.screens.front(), "BootScene//");
  EXPECT_EQ(r.screens.back(), "MainScene/MenuView/");
  // The last dump line describes the menu, the view the script waited for; its "tappable" array
  // names the buttons that can be pressed there.
  const json& menu = r.dump.back();
  // Only the buttons whose screens exist: the fight, the hero shop, the casino, chests and card
  // conversion, the settings, how to play, quit; no tournament for a new player.
  std::vector<std::string> tappable = menu["tappable"];
  for (const char* want : {"OnStartGame", "OnShop", "OnCasino", "OnShowChest", "OnShowConvert", "OnSetting",
                           "OnHowToPlay", "OnExitGame"})
    EXPECT_NE(std::find(tappable.begin(), tappable.end(), want), tappable.end()) << want << " in " << menu.dump();
  for (const char* hidden : {"OnStartTournament"})
    EXPECT_EQ(std::find(tappable.begin(), tappable.end(), hidden), tappable.end()) << hidden << " is shown";
  EXPECT_NE(r.output.find("loading scene 2 behind the cover"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  auto store = Store();
  ASSERT_TRUE(store);
  // Checks that the key is absent, not that its value is 0. The run had the tutorial skipped by a
  // switch, and that must leave no trace in the store.
  EXPECT_FALSE(store->HasKey("stick.first")) << "a later launch must still get the tutorial";
}

// Runs the boot against a table of remote files. A row gives the file's text, the dialog it should
// bring up and whether the menu is reached.
TEST_F(Shell, TheRemoteVersionCheck) {
  struct Case {
    std::string remote;
    const char* dialog;  // "" for none
    bool menu;
  };
  // The expected versions are derived from the build under test, so the table holds for later
  // builds. For build 7 the first row sends the string "7.9" and the second the bare number 8,
  // which covers both ways of writing the version.
  const std::string build = std::to_string(INKSTRIKE_BUILD);
  const std::string newer = std::to_string(INKSTRIKE_BUILD + 1);
  const Case cases[] = {
      // A fraction is truncated: build N against N.9 is not older.
      {R"({"version_current": ")" + build + R"(.9", "lock_update": 1})", "", true},
      {R"({"version_current": )" + newer + R"(})", "MessageWithOptionDialog", true},
      {R"({"lock_update": 1})", "", true},  // a missing key reads as the code default 0
      {"{ not json", "", true},             // a broken file keeps the defaults
  };
  for (const Case& c : cases) {
    // Wipes the store and the former remote file, so the rows don't influence one another. It has
    // to come before RemoteValues, which creates the directory again.
    fs::remove_all(data());
    RemoteValues(c.remote);
    std::string script = "1 wait-view MenuView 20\n";
    // An empty dialog name means the menu should come up unaided. Otherwise the script waits for
    // the dialog and leaves it by its back button; an offered update that isn't locked still lets
    // the player in.
    if (*c.dialog)
      script = std::string("1 wait-view ") + c.dialog + " 20\n+1 tap OnBackButton\n+1 wait-view MenuView 20\n";
    GameRun r = Play(script);
    EXPECT_EQ(r.code, 0) << c.remote << "\n" << r.output;
    // Both kinds of message are looked for, so a row without a dialog fails on either of them, and
    // a row with one can't pass without any.
    EXPECT_EQ(r.Showed("MessageWithOptionDialog") || r.Showed("MessageDialog"), *c.dialog != 0) << c.remote << "\n"
                                                                                                << Joined(r.screens);
    EXPECT_EQ(r.Showed("MenuView"), c.menu) << c.remote;
  }
}

// The newer version of the table above, now together with lock_update: the message has just an OK
// button to tap, and tapping it doesn't let the boot go on.
TEST_F(Shell, ALockedUpdateStaysOnTheBootScreenAfterTheMessage) {
  RemoteValues(R"({"version_current": )" + std::to_string(INKSTRIKE_BUILD + 1) + R"(, "lock_update": 1})");
  GameRun r = Play(
      "1 wait-view MessageDialog 20\n"
      "+1 tap BtnOk\n"
      "+600 wait-view BootScene\n");  // ten seconds later
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.screens.back(), "BootScene//") << Joined(r.screens);
  EXPECT_FALSE(r.Showed("MainScene")) << Joined(r.screens);
  // The two slashes stand next to each other because the boot scene has no view; the dialog's name
  // follows them.
  EXPECT_TRUE(r.Showed("BootScene//MessageDialog,")) << Joined(r.screens);
  EXPECT_NE(r.output.find("this build may not continue: \"We update the game regularly"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("link (not opened in a headless run): https://"), std::string::npos)
      << "closing the message opens the store page:\n"
      << r.output;
}

// The first run flips four switches, and the store is read between the runs. The second run flips
// some of them again, which gives the old values back just when it started from the stored ones.
TEST_F(Shell, SettingsSwitchesAreStoredAtOnceAndShownAfterARestart) {
  const std::string toSettings =
      "1 wait-view MenuView 20\n"
      "+1 tap OnSetting\n"
      "+1 wait-view SettingView\n";
  GameRun first = Play(toSettings + "+1 tap OnSound\n+1 tap OnVibrate\n+1 tap OnFullscreen\n+1 tap OnNotification\n");
  ASSERT_EQ(first.code, 0) << first.output;
  {
    auto s = Store();
    ASSERT_TRUE(s);
    // The fallback of -1 is neither on nor off, so a key that wasn't written fails the check
    // instead of looking like a 0.
    EXPECT_EQ(s->GetInt("SoundOn", -1), 0);
    EXPECT_EQ(s->GetInt("VibrateOn", -1), 0);
    EXPECT_EQ(s->GetInt("Fullscreen", -1), 1);
    EXPECT_EQ(s->GetInt("EnableNotification", -1), 0);
    // Music wasn't tapped in the first run, so its key may be missing; the fallback of 1 accepts
    // that and still catches a stored 0.
    EXPECT_EQ(s->GetInt("MusicOn", 1), 1);
  }
  // The second run shows them as stored: tapping the switches turns them back.
  GameRun second = Play(toSettings + "+1 tap OnSound\n+1 tap OnFullscreen\n+1 tap OnMusic\n");
  ASSERT_EQ(second.code, 0) << second.output;
  auto s = Store();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetInt("SoundOn", -1), 1);
  EXPECT_EQ(s->GetInt("Fullscreen", -1), 0);
  EXPECT_EQ(s->GetInt("MusicOn", -1), 0);
  // Vibration was switched off in the first run and left alone in the second, so it must still be
  // 0: a restart doesn't reset what wasn't touched.
  EXPECT_EQ(s->GetInt("VibrateOn", -1), 0);
}

TEST_F(Shell, TheBackKeyClosesWhatIsOnTopFirst) {
  GameRun r = Play(
      "1 wait-view MenuView 20\n"
      "+1 back\n"  // the menu asks whether to quit
      "+1 wait-view ExitGameDialog 2\n"
      "+1 back\n"  // ...and the back key closes that question
      "+1 wait-view MenuView 2\n"
      "+1 tap OnSetting\n"
      "+1 wait-view SettingView\n"
      "+1 tap OnControls\n"
      "+1 back\n"  // the controls page closes, the view stays
      "+40 wait-view SettingView 1\n"
      "+1 back\n"  // then the view goes back to the menu
      "+1 wait-view MenuView\n");
  ASSERT_EQ(r.code, 0) << r.output;
  std::vector<std::string> shown;
  // Entries with an empty view contain two slashes in a row and are dropped, which leaves the
  // views and dialogs themselves.
  for (auto& s : r.screens)
    if (s.find("//") == std::string::npos) shown.push_back(s);  // switches in between
  // The whole sequence is compared, so an extra or missing screen fails as well. SettingView
  // stands there once, because opening and closing the controls page changes neither the view nor
  // the dialogs.
  EXPECT_EQ(Joined(shown), Joined({"MainScene/MenuView/", "MainScene/MenuView/ExitGameDialog,", "MainScene/MenuView/",
                                   "MainScene/SettingView/", "MainScene/MenuView/"}));
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(Shell, TheExitDialogQuitsTheGame) {
  GameRun r = Play(
      "1 wait-view MenuView 20\n"
      "+1 tap OnExitGame\n"
      "+1 wait-view ExitGameDialog\n"
      "+1 tap BtnOk\n"
      "+600 wait-view MenuView\n");
  EXPECT_EQ(r.code, 0) << r.output;
  // The log line a successful wait-view writes. The script waits for the menu at its start and
  // again 600 frames after OK was tapped; a second such line would mean that the game was still
  // running.
  const std::string shown = "script: MenuView is shown";
  const size_t first = r.output.find(shown);
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(shown, first + 1), std::string::npos) << "the game quit before the last line ran";
}

// Walks the whole way from the menu through map, level and boosters into the fight, which
// "--autoplay" hands to the bot. The popups after the win must be closed one by one before the
// home button can be tapped.
TEST_F(Shell, AFightStartedFromTheMenuIsPlayedByTheBotAndLeadsBackToTheMenu) {
  GameRun r = Play(
      "1 wait-view MenuView 20\n"
      "+1 tap OnStartGame\n"
      "+1 wait-view SelectMapView 10\n"
      "+30 tap SelectMap.0\n"
      "+1 wait-view SelectLevelView 10\n"
      "+30 tap OnSelectLevel.0\n"
      "+1 wait-view BoosterDialog 5\n"
      "+10 tap OnNext\n"
      "+1 wait-view Battle 10\n"
      "+1 wait-view LuckyCardOffer 300\n"  // the first level's win offers the lucky cards first
      "+30 tap OnCloseLuckyCard\n"
      "+1 wait-view PopupWin 30\n"
      "+60 tap OnNoThank\n"
      "+60 tap OnClose\n"
      "+300 tap OnHome\n"
      "+1 wait-view MenuView 30\n",
      "--autoplay");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(r.Showed("Battle/")) << Joined(r.screens);
  EXPECT_EQ(r.screens.back(), "MainScene/MenuView/");
  EXPECT_NE(r.output.find("win popup: level 1.1 EASY"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

// A script step that can't be carried out must end the run with a failing exit code and a message
// that says enough to repair the script.
TEST_F(Shell, ScriptFailuresEndTheRunSayingWhatIsShown) {
  struct Case {
    const char* script;
    const char* says;
  };
  // The rows cover a button that isn't there, an index past the last button, a view that doesn't
  // come and a malformed line. Indices count from 0, so with one OnSetting button index 1 is
  // already too high.
  const Case cases[] = {
      {"1 wait-view MenuView 20\n+1 tap OnStartTournament\n",
       "tap OnStartTournament: nothing tappable by that name on scene MainScene, view MenuView, dialogs none; "
       "tappable: "},
      {"1 wait-view MenuView 20\n+1 tap OnSetting 1\n", "tap OnSetting 1: only 1 of them"},
      {"1 wait-view PopupWin 2\n", "wait-view PopupWin: not shown after 2 s; shown instead: scene BootScene"},
      {"1 wait-view MenuView 20\n+1 tap\n", "script.txt line 2: usage: FRAME tap NAME [INDEX]"},
  };
  for (const Case& c : cases) {
    GameRun r = Play(c.script);
    EXPECT_NE(r.code, 0) << c.script;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.script << "\n" << r.output;
  }
  // The first row's expected text stops at "tappable: ", so the same script runs again to check
  // that real button names follow it.
  GameRun listed = Play(cases[0].script);
  EXPECT_NE(listed.output.find("OnStartGame"), std::string::npos) << "the tappable names are listed";
}

TEST_F(Shell, DeveloperSwitchesOpenTheStoryGrantAndWipe) {
  // Cards can be granted by hero name or by number. The name ondine belongs to hero 2 and gets 7
  // cards, and "3:2" gives 2 cards to hero 3; both show up below under hero_2 and hero_3.
  GameRun r = Play("1 wait-view MenuView 20\n", "--unlock-levels --grant coins=1200,gems=30,cards=ondine:7,cards=3:2");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("developer grant (--grant)"), std::string::npos) << r.output;
  {
    auto s = Store();
    ASSERT_TRUE(s);
    // Samples the first, a middle and a late map on both difficulties. The key functions take the
    // level, then the difficulty, then the map; level 14 is a chapter's fifteenth, as counting
    // starts at 0.
    for (int map : {0, 5, 10})
      for (int dif : {0, 1}) {
        EXPECT_EQ(s->GetInt(ink::DataManager::UnlockKey(14, dif, map), 0), 1) << map << "/" << dif;
        EXPECT_EQ(s->GetInt(ink::DataManager::CompleteKey(14, dif, map), 0), 1) << map << "/" << dif;
        for (int st = 0; st < 3; ++st) EXPECT_EQ(s->GetInt(ink::DataManager::StarKey(0, dif, map, st), 0), 1);
      }
    EXPECT_EQ(s->GetInt("hero_2", 0), 7);
    EXPECT_EQ(s->GetInt("hero_3", 0), 2);
    json save = json::parse(s->GetString(ink::DataManager::kSaveKey, "{}"), nullptr, false);
    // Coins and gems aren't keys of their own like the cards: they sit in the save's JSON, under
    // "gold" and "diamond".
    EXPECT_EQ(save.value("gold", 0), 1200) << save.dump();
    EXPECT_EQ(save.value("diamond", 0), 30);
  }
  // Runs on the data directory that was just filled, so the zeros below show that the switch wiped
  // it; on a new directory they would prove nothing.
  GameRun wiped = Play("1 wait-view MenuView 20\n", "--clear-data");
  ASSERT_EQ(wiped.code, 0) << wiped.output;
  auto s = Store();
  EXPECT_EQ(s->GetInt("hero_2", 0), 0);
  EXPECT_EQ(s->GetInt(ink::DataManager::UnlockKey(14, 0, 0), 0), 0);
}

TEST_F(Shell, AUiDumpThatCannotBeWrittenFailsTheRun) {
  // /dev/full opens but takes nothing, as a full disk.
  dir.Write("script.txt", "1 wait-view MenuView 20\n");
  // Calls the binary directly, because Play names a dump file of its own and would then try to
  // read it back.
  ink::test::RunResult r = ink::test::Inkstrike("--headless --skip-tutorial --data-dir '" + data() + "' --input-script '" +
                                                (dir / "script.txt") + "' --dump-ui /dev/full");
  EXPECT_EQ(r.code, 1) << r.output;
  // The system's own error text has to reach the log, so the message tells a full disk from a bad
  // path.
  EXPECT_NE(r.output.find("writing the UI dump /dev/full failed: No space left on device"), std::string::npos)
      << r.output;
}

// Exit code 2 sets a refused command line apart from a run that started and then failed, which
// gives 1 in the test above. The last row's switch is valid by itself and is refused for its
// combination with --fight.
TEST_F(Shell, BadDeveloperFlagsAreRefused) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {{"--grant coins=lots", "--grant: coins needs a whole number"},
                        {"--grant cards=nobody:3", "unknown hero \"nobody\""},
                        {"--grant bananas=3", "unknown item \"bananas\""},
                        {"--fight kestrel grell arena_1 --unlock-levels", "cannot be used with --fight"}};
  for (const Case& c : cases) {
    GameRun r = Play("1 wait-view MenuView 20\n", c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// The fight gets 300 frames, five seconds, before it is paused. Help then opens from the pause
// screen and must lead back there, not straight into the fight.
TEST_F(Shell, ThePauseScreensHelpPageOpensWhileTheFightIsFrozenAndComesBack) {
  GameRun r = Play(
      "1 wait-view MenuView 20\n"
      "+1 tap OnStartGame\n"
      "+1 wait-view SelectMapView 10\n"
      "+30 tap SelectMap.0\n"
      "+1 wait-view SelectLevelView 10\n"
      "+30 tap OnSelectLevel.0\n"
      "+1 wait-view BoosterDialog 5\n"
      "+10 tap OnNext\n"
      "+1 wait-view Battle 10\n"
      "+300 tap MenuBtn\n"  // the fight's pause button
      "+1 wait-view PauseView 5\n"
      "+1 tap BtnHelp\n"
      "+1 wait-view HelpView 5\n"
      "+1 tap OnBack\n"
      "+1 wait-view PauseView 5\n"
      "+1 tap BtnResume\n"
      "+1 wait-view EmptyView 5\n");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(r.Showed("Battle/HelpView/")) << Joined(r.screens);
  // EmptyView is what the battle scene shows after resuming, so ending there means that neither
  // the pause nor the help page stayed open.
  EXPECT_EQ(r.screens.back(), "Battle/EmptyView/");
}

TEST_F(Shell, BrokenTablesStopTheBootWithAMessageNamingTheFile) {
  // Works on a copy inside the test's own directory, so the content that the other tests use stays
  // whole.
  const fs::path content = fs::path(dir.path()) / "content";
  fs::copy(INKSTRIKE_CONTENT_DIR, content, fs::copy_options::recursive);
  // Opening the stream empties the existing table before the broken text goes in. The temporary is
  // destroyed at the end of the statement, which writes and closes the file before the game
  // starts.
  std::ofstream(content / "DataTable" / "ConfigAI.json") << "{ broken";
  GameRun r =
      Play("1 wait-view MessageDialog 10\n+120 wait-view BootScene\n", "--content-dir '" + content.string() + "'");
  // The broken table isn't a failure of the script: the message comes up, the boot scene is still
  // there 120 frames later, and the run ends normally.
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.screens.back(), "BootScene//MessageDialog,") << "the boot stays with its message";
  EXPECT_NE(r.output.find("The game's data could not be loaded (" + content.string() + "/DataTable/ConfigAI.json"),
            std::string::npos)
      << r.output;
}
