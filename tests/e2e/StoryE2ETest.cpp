// The story campaign through the real binary, headless, driven by taps and the
// in-scene bot: a new player's first chapter, three levels won with their
// stars, unlocks and rewards stored, a lost level replayed against the same
// opponent with a refused revive, a video revive and a second fall; and the
// last level of a chapter opening the next chapter and HARD.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/DataManager.h"
#include "platform/RunBinary.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteSettingsStore.h"

using nlohmann::json;

namespace {

// Fixture for story runs. Runs within one test share the data directory, so a later run goes on
// from the progress an earlier one stored. The tests check the log and the store, not the UI dump.
struct StoryRun : ::testing::Test {
  ink::test::TempDir dir;
  std::string data() const { return dir / "data"; }
  // Runs one script and returns the raw result. The name goes into the script and dump files, so
  // two runs in a test keep theirs apart. The bot plays when extra holds "--autoplay"; with "--ads
  // finished" the revive by video can go through.
  ink::test::RunResult Run(const std::string& name, const std::string& script, const std::string& extra) {
    dir.Write(name + ".txt", script);
    return ink::test::Inkstrike("--headless --seed 3 --skip-tutorial --no-daily-gift --ads finished --data-dir '" + data() +
                                "' --input-script '" + (dir / (name + ".txt")) + "' --dump-ui '" +
                                (dir / (name + ".jsonl")) + "' " + extra);
  }
  std::unique_ptr<ink::SqliteSettingsStore> Store() {
    return ink::SqliteSettingsStore::Open(data() + "/settings.db", nullptr);
  }
  // Counts occurrences by searching on from one character past the last hit. A prefix counts its
  // whole group: "win popup: level 1." matches 1.1, 1.2 and 1.3.
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // The opponents of the fights, in order.
  static std::vector<std::string> Opponents(const std::string& out) {
    std::vector<std::string> v;
    // Captures the opponent's name from a log line and skips the hero's. Results keep the log's
    // order, so position 0 is the first fight and two fights can be compared by index.
    std::regex re("fight started: \\S+ \\(\\w+\\) against (NPC_\\w+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), re); it != std::sregex_iterator(); ++it)
      v.push_back((*it)[1]);
    return v;
  }
};

// One won level from its popup to the next fight's preparation screen: no
// multiplier, the card reveal, the star bar, then "next" and the boosters' fight button.
// Every third level's win first offers the lucky cards or the free spin (offer names it).
std::string WinAndGoOn(const std::string& offer = "") {
  // An offer other than LuckyCardOffer is closed as a free spin. With no offer the value goes
  // unused, because the line below then adds nothing for it.
  const std::string close = offer == "LuckyCardOffer" ? "OnCloseLuckyCard" : "OnCloseFreeSpin";
  // The brackets are needed: + binds more tightly than ?:, so without them the common steps would
  // belong to the second branch alone and be lost when there is no offer.
  return (offer.empty() ? "" : "+1 wait-view " + offer + " 240\n+30 tap " + close + "\n") +
         "+1 wait-view PopupWin 240\n"
         "+90 tap OnNoThank\n"
         "+1 wait-view PopupShowCardHero 5\n"
         "+90 tap OnClose\n"
         "+300 tap OnNext\n"
         "+1 wait-view BoosterDialog 5\n"
         "+20 tap OnNext\n"
         "+1 wait-view PrepareFightView 30\n";
}

}  // namespace

// Two runs on one save: the bot wins levels 1.1 to 1.3, then the hero is left without it on level
// 1.4. The second run relies on the unlocks of the first.
TEST_F(StoryRun, ANewPlayerWinsThreeLevelsThenLosesOneTwiceAroundARevive) {
  std::string script =
      "1 wait-view MenuView 20\n"
      "+1 tap OnStartGame\n"
      "+1 wait-view SelectMapView 10\n"
      // HARD is locked for a new player.
      "+40 tap OnSelectHard\n"
      "+1 wait-view MessageDialog 5\n"
      "+20 tap BtnOk\n"
      "+20 tap SelectMap.0\n"
      "+1 wait-view SelectLevelView 10\n"
      "+40 tap OnSelectLevel.1\n"  // locked: nothing happens
      "+20 tap OnSelectLevel.0\n"
      "+1 wait-view BoosterDialog 5\n"
      "+20 tap OnNext\n"
      "+1 wait-view PrepareFightView 10\n";
  // These two blocks take the script through levels 1.1 and 1.2 and on to the fight for 1.3. The
  // third win is written out below because it leaves by the home button instead of "next".
  script += WinAndGoOn("LuckyCardOffer") + WinAndGoOn();
  script +=
      "+1 wait-view PopupWin 240\n"
      "+90 tap OnNoThank\n"
      "+1 wait-view PopupShowCardHero 5\n"
      "+90 tap OnClose\n"
      "+300 tap OnHome\n"
      "+1 wait-view MenuView 30\n";
  ink::test::RunResult won = Run("won", script, "--autoplay");
  ASSERT_EQ(won.code, 0) << won.output;
  EXPECT_EQ(won.output.find("[error]"), std::string::npos) << won.output;
  EXPECT_NE(won.output.find("level map: chapter 1 on EASY: 1 levels open, the marker at level 1"), std::string::npos)
      << won.output;
  EXPECT_EQ(Count(won.output, "win popup: level 1."), 3);
  EXPECT_NE(won.output.find("win popup: level 1.1 EASY (first win)"), std::string::npos);
  EXPECT_NE(won.output.find("win popup: level 1.3 EASY (first win)"), std::string::npos);
  EXPECT_EQ(Opponents(won.output).size(), 3u);
  {
    auto s = Store();
    ASSERT_TRUE(s);
    // Stored levels count from 0 while the log counts from 1, so l = 2 is the level the popup
    // calls 1.3.
    for (int l = 0; l < 3; ++l) {
      EXPECT_EQ(s->GetInt(ink::DataManager::CompleteKey(l, 0, 0), 0), 1) << "level " << l;
      EXPECT_EQ(s->GetInt(ink::DataManager::StarKey(l, 0, 0, 0), 0), 1) << "star 0 of level " << l;
    }
    // Winning index 2 opens index 3 and no further: level 1.4 can be played, 1.5 stays locked.
    EXPECT_EQ(s->GetInt(ink::DataManager::UnlockKey(3, 0, 0), 0), 1);
    EXPECT_EQ(s->GetInt(ink::DataManager::UnlockKey(4, 0, 0), 0), 0);
    EXPECT_EQ(s->GetInt("campaign.target.level", -1), 3);
    int cards = 0;
    // Adds up the cards of all eleven heroes, because the test doesn't depend on which heroes the
    // cards were for.
    for (int h = 0; h < 11; ++h) cards += s->GetInt("hero_" + std::to_string(h), 0);
    EXPECT_EQ(cards, 3) << "one card per first win";
    json save = json::parse(s->GetString(ink::DataManager::kSaveKey, "{}"), nullptr, false);
    // Three separate rewards, 2130 coins together. An exact sum also catches a reward that was
    // paid twice or left out.
    EXPECT_EQ(save.value("gold", -1), 700 + 710 + 720) << "the first wins of levels 1-3";
  }

  // Without the bot the hero stands still and falls.
  std::string lose =
      "1 wait-view MenuView 20\n"
      "+1 tap OnStartGame\n"
      "+1 wait-view SelectMapView 10\n"
      "+40 tap SelectMap.0\n"
      "+1 wait-view SelectLevelView 10\n"
      "+40 tap OnSelectLevel.3\n"
      "+1 wait-view BoosterDialog 5\n"
      "+20 tap OnNext\n"
      "+1 wait-view PrepareFightView 10\n"
      "+1 wait-view PopupRevive 400\n"
      "+200 tap OnNoThank\n"
      "+1 wait-view PopupLose 30\n"
      // The coin counter's "+" opens the shop; back closes it and leaves the popup.
      "+30 tap OnShowCoinPacks\n"
      "+1 wait-view PopupShop 5\n"
      "+30 key escape\n"
      "+30 tap OnReplay\n"
      "+1 wait-view BoosterDialog 5\n"
      "+20 tap OnNext\n"
      "+1 wait-view PrepareFightView 30\n"
      "+1 wait-view PopupRevive 400\n"
      "+30 tap OnRevive\n"
      "+1 wait-view Battle 30\n"
      "+1 wait-view PopupLose 400\n"
      "+60 key escape\n"  // back: home
      "+1 wait-view MenuView 30\n";
  // The empty extra leaves out "--autoplay", which is what makes the hero lose. The data directory
  // is the one the winning run filled.
  ink::test::RunResult lost = Run("lost", lose, "");
  ASSERT_EQ(lost.code, 0) << lost.output;
  EXPECT_EQ(lost.output.find("[error]"), std::string::npos) << lost.output;
  EXPECT_NE(lost.output.find("the marker at level 4"), std::string::npos) << "the marker moved with the wins";
  EXPECT_NE(lost.output.find("revive: none (declined)"), std::string::npos) << lost.output;
  EXPECT_NE(lost.output.find("script: PopupShop is shown"), std::string::npos);
  EXPECT_NE(lost.output.find("revive: the hero fights on (video)"), std::string::npos) << lost.output;
  EXPECT_EQ(Count(lost.output, "revive offered:"), 2) << "one offer per fight: the second fall ends the replay";
  // The first popup follows the declined revive. The second follows the fall after the video
  // revive, with no new offer in between.
  EXPECT_EQ(Count(lost.output, "lose popup: level 1.4 EASY"), 2);
  const auto opponents = Opponents(lost.output);
  // The revive starts the fight anew and so logs another start. The assertion also keeps the index
  // accesses below within range.
  ASSERT_EQ(opponents.size(), 3u) << "the fight, its replay, and the replay again after the revive";
  EXPECT_EQ(opponents[0], opponents[1]) << "the replay meets the same opponent";
  EXPECT_EQ(opponents[1], opponents[2]);
  auto s = Store();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetInt(ink::DataManager::CompleteKey(3, 0, 0), 0), 0) << "a lost fight records nothing";
  // Still index 3, as after the wins: losing moves the marker neither on nor back.
  EXPECT_EQ(s->GetInt("campaign.target.level", -1), 3);
  EXPECT_EQ(s->GetInt("revive.tut", 0), 1);
}

TEST_F(StoryRun, WinningAChaptersLastLevelOpensTheNextChapterAndHard) {
  {
    // The store is opened here before the binary has run for the first time, so its directory has
    // to be made by hand.
    std::filesystem::create_directories(data());
    auto s = Store();
    ASSERT_TRUE(s);
    // Unlocks all fifteen levels, 0 to 14, but completes just 0 to 13. The last one is open and
    // not yet won, so its win counts as a first win and finishes the chapter.
    for (int l = 0; l <= 14; ++l) s->SetInt(ink::DataManager::UnlockKey(l, 0, 0), 1);
    for (int l = 0; l < 14; ++l) s->SetInt(ink::DataManager::CompleteKey(l, 0, 0), 1);
    s->SetInt("campaign.target.level", 14);
    s->SetInt("hero.kestrel.level", 29);  // a strong hero: the bot must win this fight
    // Saved before the block ends and the store closes, so that the game finds the prepared
    // progress when it starts.
    s->Save();
  }
  const std::string script =
      "1 wait-view MenuView 20\n"
      "+1 tap OnStartGame\n"
      "+1 wait-view SelectMapView 10\n"
      "+40 tap SelectMap.1\n"  // not open yet
      "+1 wait-view MessageDialog 5\n"
      "+20 tap BtnOk\n"
      "+20 tap SelectMap.0\n"
      "+1 wait-view SelectLevelView 10\n"
      "+40 tap OnSelectLevel.14\n"
      "+1 wait-view BoosterDialog 5\n"
      "+20 tap OnNext\n"
      "+1 wait-view PrepareFightView 10\n"
      "+1 wait-view PopupWin 300\n"
      "+90 tap OnNoThank\n"
      "+1 wait-view PopupShowCardHero 5\n"
      "+90 tap OnClose\n"
      "+300 tap OnNext\n"
      "+1 wait-view BoosterDialog 5\n"
      "+20 tap OnNext\n"
      // Back on the chapter screen: chapter 2 and HARD are open.
      "+1 wait-view SelectMapView 30\n"
      "+40 tap SelectMap.1\n"
      "+1 wait-view SelectLevelView 10\n"
      "+40 tap OnBack\n"
      "+1 wait-view SelectMapView 10\n"
      "+40 tap OnSelectHard\n"
      "+40 tap SelectMap.0\n"
      "+1 wait-view SelectLevelView 10\n"
      "+40 tap OnBack\n"
      "+1 wait-view SelectMapView 10\n";
  ink::test::RunResult run = Run("last", script, "--autoplay");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  // The index 14 prepared above appears here as level 1.15.
  EXPECT_NE(run.output.find("win popup: level 1.15 EASY (first win)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("20 gems, 2 cards"), std::string::npos) << "level 15 pays gems and two cards";
  EXPECT_NE(run.output.find("next: the chapter screen"), std::string::npos);
  // The script entered both newly opened places, and their log lines show that they start fresh,
  // with one level open. Chapter 2 was opened on EASY before HARD was chosen.
  EXPECT_NE(run.output.find("level map: chapter 2 on EASY: 1 levels open"), std::string::npos);
  EXPECT_NE(run.output.find("level map: chapter 1 on HARD: 1 levels open, the marker at level 1"), std::string::npos);
  auto s = Store();
  ASSERT_TRUE(s);
  // Maps count from 0 as well, so 1 means that the campaign now points to chapter 2.
  EXPECT_EQ(s->GetInt("campaign.target.map", -1), 1);
  // The arguments are level, difficulty and map: this is the first level of chapter 2 on EASY, and
  // the next line is the first level of chapter 1 on HARD.
  EXPECT_EQ(s->GetInt(ink::DataManager::UnlockKey(0, 0, 1), 0), 1);
  EXPECT_EQ(s->GetInt(ink::DataManager::UnlockKey(0, 1, 0), 0), 1);
}

// Apart from the tap that opens the story, the way to the fight is made with return and escape.
// The script goes into the chapter, back out and in again, so the highlight must find its place on
// a second visit too.
TEST_F(StoryRun, TheKeyboardFindsTheChapterAndTheNextLevelAndStartsTheFight) {
  // Enter shows the highlight, a second Enter presses it; Escape is back.
  const std::string script =
      "1 wait-view MenuView 20\n"
      "+1 tap OnStartGame\n"
      "+1 wait-view SelectMapView 10\n"
      "+40 key return\n"
      "+10 key return\n"
      "+1 wait-view SelectLevelView 10\n"
      "+40 key escape\n"
      "+1 wait-view SelectMapView 10\n"
      "+40 key return\n"
      "+10 key return\n"
      "+1 wait-view SelectLevelView 10\n"
      "+40 key return\n"
      "+10 key return\n"
      "+1 wait-view BoosterDialog 5\n"
      "+20 key return\n"
      "+10 key return\n"
      "+1 wait-view PrepareFightView 10\n";
  ink::test::RunResult run = Run("keys", script, "");
  ASSERT_EQ(run.code, 0) << run.output;
  // One line for each visit to the chapter. A count of 1 would mean that the return after the
  // escape had not opened it again.
  EXPECT_EQ(Count(run.output, "story: chapter 1 on EASY"), 2) << run.output;
  EXPECT_NE(run.output.find("story: level 1.1 against opponent 0"), std::string::npos) << run.output;
}
