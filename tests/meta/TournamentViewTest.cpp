// The bracket screen in the real main scene with its real template and tables:
// the first visit, what each column and slot shows at every stage, the play
// button's round and opponent, restart, and the champion's reward with its
// video double, paid once per tournament.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/DialogManager.h"
#include "meta/BoosterDialog.h"
#include "../platform/TestEngine.h"
#include "../platform/UiTestSupport.h"
#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/SceneIndex.h"
#include "data/ConfigDataManager.h"
#include "data/save/DataManager.h"
#include "meta/TounamentNode.h"
#include "meta/TounamentView.h"
#include "platform/core/GameObject.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFind.h"
#include "scenes/GameScenes.h"
#include "services/AdsController.h"
#include "ui/DevOptions.h"
#include "ui/UiScript.h"
#include "ui/ViewManager.h"

using namespace ink;

namespace {

// Runs the tournament bracket screen inside the real main scene and compares what it shows and
// pays with the stored tournament data. Each test first brings the data to a stage by winning or
// losing rounds, then opens the screen, and only then reads slots or presses buttons by name.
// Progress goes through engine steps, so waits count frames and not real time. The engine, the
// save singletons and the config tables are set up anew for each test, and once more for each case
// of the reward test.
struct BracketScreen : ::testing::Test {
  std::unique_ptr<Engine> engine;
  // Shared with the engine, which holds it as its ad service. It stays empty until a test calls
  // Ads().
  std::shared_ptr<ads::SimulatedAdNetwork> net;

  void SetUp() override {
    engine = std::make_unique<Engine>(test::TestConfig());
    // The menu's own daily gift is tested apart; these flows start with it closed.
    engine->Service<DevOptions>().noDailyGift = true;
    ASSERT_TRUE(ConfigDataManager::I()->Init());
    Settings().SetInt("campaign.target.level", 5);  // far enough in the story for the tournament
    DataManager::I()->Init();
    GameManager::I()->Init(nullptr);
    RegisterGameScenes(*engine);
  }
  void TearDown() override { ConfigDataManager::Clear(); }

  // Makes every video of the simulated network end with the one given answer, without latency and
  // closing after 0.2 s, so a test waits few frames. The service is in place before the controller
  // is asked for. It must be called again after each new engine, because the service belongs to
  // that engine.
  void Ads(ads::ForcedAnswer answer) {
    ads::SimulatedAdOptions o;
    o.forced = answer;
    o.latencySeconds = 0;
    o.forcedCloseSeconds = 0.2f;
    net = std::make_shared<ads::SimulatedAdNetwork>(*engine, o);
    engine->SetService<ads::AdService>(net);
    AdsController::Instance();
  }
  // Tests the condition before each step, so one that already holds costs no frame, and once more
  // after the last step. Running out of frames only returns false; the caller's ASSERT turns that
  // into a failure.
  bool Until(const std::function<bool()>& f, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (f()) return true;
      engine->Step();
    }
    return f();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step();
  }
  UiState State() { return CurrentUiState(*engine); }
  // The name alone is not enough: while the state is busy the view does not count as shown, so a
  // flow does not press its buttons too early.
  bool Shown(const std::string& view) { return State().view == view && !State().busy; }
  bool Tap(const std::string& name) {
    for (ui::Selectable* s : Tappables(*engine))
      if (TapName(s) == name) {
        // Submits the control directly, without pointer input, and runs one frame so that its
        // effect can be checked. The loop is left right after, because the press may change the
        // screen and with it the list being walked.
        s->Submit();
        engine->Step();
        return true;
      }
    ADD_FAILURE() << "nothing tappable named " << name << " on " << State().Describe();
    return false;
  }
  // The same search as Tap(), but a missing name is an ordinary answer here and records no
  // failure.
  bool CanTap(const std::string& name) {
    for (ui::Selectable* s : Tappables(*engine))
      if (TapName(s) == name) return true;
    return false;
  }
  // Null when there is no current view or when it is another screen. The lookup is made on each
  // call, so it follows a change of view.
  TounamentView* View() {
    auto* v = ViewManager::I()->currentView;
    return v ? v->GetComponent<TounamentView>() : nullptr;
  }
  // Returns void because the ASSERT macros leave the function they stand in with a plain return.
  void OpenFromMenu() {
    engine->LoadSceneNow(SceneIndex::MainScene);
    ASSERT_TRUE(Until([&] { return Shown("MenuView"); }));
    ASSERT_TRUE(Tap("OnStartTournament"));
    ASSERT_TRUE(Until([&] { return Shown("TournamentView"); }));
    ASSERT_NE(View(), nullptr);
    Frames(2);
  }
  // Opens the bracket straight from a finished fight's return (the main scene's first view).
  void OpenAfterFight() {
    GameManager::I()->ClearToMenu(ViewIndex::TournamentView, nullptr);
    engine->LoadSceneNow(SceneIndex::MainScene);
    ASSERT_TRUE(Until([&] { return Shown("TournamentView"); }));
    ASSERT_NE(View(), nullptr);
    Frames(2);
  }
  // A reference to the live bracket, not a snapshot: a test that needs an earlier state must copy
  // it first.
  TournamentData& Data() { return DataManager::I()->tournamentData; }
  // r is the column, 0 for the round of 16 up to 3 for the final, and i the slot from the top of
  // that column's list. Neither is checked, and the bracket must be the current view.
  TounamentNode* Slot(int r, int i) {
    return View()->tounaments[static_cast<size_t>(r)]->nodes[static_cast<size_t>(i)];
  }
  bool IconShown(int r, int i) { return Slot(r, i)->imgIcon->gameObject()->activeSelf(); }
  std::string Icon(int r, int i) { return Slot(r, i)->imgIcon->sprite; }
  std::string Bg(int r, int i) { return Slot(r, i)->imgBg->sprite; }
  bool LineShown(int r, int i) { return Slot(r, i)->imgLine->activeSelf(); }
  std::string Caption() { return View()->txtRound->text; }
  std::string PlayerPicture() { return HeroRecord(GameManager::I()->player())->getSprite2(false); }
  // Takes the expected picture from the opponent's record, so the slot is compared with the tables
  // and not with itself.
  static std::string Picture(int charId) { return OpponentRecord(charId)->image; }
  // Wins the player's open round that many times in the data alone. From a fresh bracket Win(1)
  // leaves the quarter final open, Win(3) the final, and Win(4) completes the tournament.
  void Win(int rounds) {
    for (int i = 0; i < rounds; ++i) DataManager::I()->OnWinTournament();
  }
};

}  // namespace

TEST_F(BracketScreen, AFirstVisitShowsSixteenFightersTheRulesOnceAndStoresTheBracket) {
  EXPECT_EQ(Settings().GetString(DataManager::kTournamentKey, "<none>"), "<none>");
  OpenFromMenu();
  EXPECT_TRUE(View()->helpShown()) << "the rules show by themselves the first time";
  EXPECT_EQ(Caption(), "ROUND: 1-16");
  EXPECT_EQ(Settings().GetString(DataManager::kTournamentKey, ""), Data().ToJson()) << "stored when shown";
  EXPECT_EQ(Icon(0, 0), PlayerPicture());
  EXPECT_EQ(Bg(0, 0), "slot_filled");
  // Starts at 1 because slot 0 is the player, whose picture comes from the hero record and not
  // from the opponent table.
  for (int i = 1; i < 16; ++i) {
    EXPECT_TRUE(IconShown(0, i));
    EXPECT_EQ(Icon(0, i), Picture(Data().rounds[0].nodes[static_cast<size_t>(i)].CharId)) << i;
  }
  for (int r = 1; r < 4; ++r)
    for (int i = 0; i < TournamentData::kSlots[r]; ++i) {
      EXPECT_FALSE(IconShown(r, i)) << r << "/" << i;
      EXPECT_EQ(Bg(r, i), "slot_locked_" + std::to_string(r));
    }
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(LineShown(0, i));
  // The rules close with the back key first, and then play is the screen's answer.
  EXPECT_FALSE(CanTap("OnPlay")) << "the open rules cover the bracket";
  test::StepWith(*engine, {test::Key(input::EventType::KeyDown, "escape")});
  Frames(2);
  EXPECT_FALSE(View()->helpShown());
  EXPECT_TRUE(Shown("TournamentView")) << "the back key closed the rules, not the screen";
  EXPECT_TRUE(CanTap("OnPlay"));
  EXPECT_FALSE(CanTap("OnRestart"));
  ASSERT_TRUE(Tap("OnBack"));
  ASSERT_TRUE(Until([&] { return Shown("MenuView"); }));
  ASSERT_TRUE(Tap("OnStartTournament"));
  ASSERT_TRUE(Until([&] { return Shown("TournamentView"); }));
  EXPECT_FALSE(View()->helpShown()) << "only the first time";
  ASSERT_TRUE(Tap("OnHelp"));
  EXPECT_TRUE(View()->helpShown()) << "the rules button shows them again";
}

TEST_F(BracketScreen, WinnersMoveOnWithTheirLinesAndLaterRoundsStayLocked) {
  // Marks the rules as already seen. Otherwise they would open by themselves and cover the
  // bracket, and OnPlay could not be tapped.
  Settings().SetInt(DataManager::kFirstTournamentKey, 1);
  Win(1);
  OpenAfterFight();
  EXPECT_EQ(Caption(), "QUARTER FINAL");
  const auto& r0 = Data().rounds[0].nodes;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(LineShown(0, i), r0[static_cast<size_t>(i)].isWin) << i;
  EXPECT_TRUE(LineShown(0, 0));
  EXPECT_EQ(Icon(1, 0), PlayerPicture());
  // Slot k is filled by the winner of the pair 2k and 2k + 1 one round earlier: quarter-final slot
  // 3 takes the winner of slots 6 and 7. Slot 0 is left out because the player won that pair.
  for (int k = 1; k < 8; ++k) {
    const auto& winner =
        r0[static_cast<size_t>(2 * k)].isWin ? r0[static_cast<size_t>(2 * k)] : r0[static_cast<size_t>(2 * k + 1)];
    EXPECT_EQ(Icon(1, k), Picture(winner.CharId)) << "quarter-final slot " << k;
    EXPECT_FALSE(LineShown(1, k)) << "nothing decided in the quarter final yet";
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Bg(2, i), "slot_locked_2");
  EXPECT_FALSE(View()->iconWiner->gameObject()->activeSelf());
  // The hero shop is a detour: its back comes back to the bracket as it stood.
  ASSERT_TRUE(Tap("OnShopHero"));
  ASSERT_TRUE(Until([&] { return Shown("ShopView"); }));
  ASSERT_TRUE(Tap("OnBack"));
  ASSERT_TRUE(Until([&] { return Shown("TournamentView"); }));
  EXPECT_EQ(Caption(), "QUARTER FINAL");
}

TEST_F(BracketScreen, PlayFightsTheHighestOpenRoundsSecondSlotAtThatRoundsStrength) {
  Settings().SetInt(DataManager::kFirstTournamentKey, 1);
  // Indexed by round: 2 in the round of 16, 4 in the quarter final, and 9 in both the semi-final
  // and the final.
  const int aiLevel[] = {2, 4, 9, 9};
  for (int round = 0; round < 4; ++round) {
    // Each pass starts from a fresh bracket, because wins add up. Without this the pass for round
    // 2 would begin with the one win of the pass before and end up at three.
    DataManager::I()->OnClearTour();
    DataManager::I()->LoadTournamentData();
    Win(round);
    OpenAfterFight();
    // The player holds slot 0 of each round reached, so the opponent is the other half of that
    // pair, slot 1.
    const int rival = Data().rounds[static_cast<size_t>(round)].nodes[1].CharId;
    ASSERT_GE(rival, 0);
    EXPECT_EQ(Caption(), View()->nameRound[static_cast<size_t>(round)]);
    ASSERT_TRUE(Tap("OnPlay"));
    GameManager* gm = GameManager::I();
    EXPECT_EQ(gm->gameMode, GameMode::TOURNAMENT);
    EXPECT_EQ(gm->npc, rival);
    EXPECT_EQ(gm->tournamentRound, round);
    EXPECT_EQ(gm->GetEnemyAILevel(), aiLevel[round]);
    // The booster dialog is passed if it is open. With no dialog, or another one, the cast gives
    // null and the step is skipped.
    if (auto* b = dynamic_cast<BoosterDialog*>(DialogManager::CurrentDialog())) b->OnNext();
    ASSERT_TRUE(Until([&] { return Shown("PrepareFightView"); })) << "every round passes the VS screen";
  }
}

TEST_F(BracketScreen, ALossShowsEveryColumnAsItStandsAndRestartDrawsAndStoresANewBracket) {
  Settings().SetInt(DataManager::kFirstTournamentKey, 1);
  Win(1);
  DataManager::I()->OnLoseTournament();
  // A copy by value, since Data() would already show the new draw when the two brackets are
  // compared after the restart.
  const TournamentData lost = Data();
  OpenAfterFight();
  EXPECT_EQ(Caption(), "YOU LOSE");
  EXPECT_FALSE(CanTap("OnPlay"));
  EXPECT_TRUE(CanTap("OnRestart"));
  EXPECT_TRUE(View()->objBlock->activeSelf());
  // One win and then a loss means rounds 0 and 1 were drawn in full, hence r <= 1 for the other
  // slots. Rounds 2 and 3 have only the player's picture in slot 0.
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Icon(r, 0), PlayerPicture()) << "the player's slot of every column, round " << r;
    for (int i = 1; i < TournamentData::kSlots[r]; ++i)
      EXPECT_EQ(IconShown(r, i), r <= 1) << "later rounds' other slots are empty: " << r << "/" << i;
  }
  // After a loss an unreached slot has the empty background, where a running tournament shows the
  // locked one.
  EXPECT_EQ(Bg(2, 1), "slot_empty");
  EXPECT_FALSE(View()->iconWiner->gameObject()->activeSelf()) << "lost before the final: no champion to show";

  ASSERT_TRUE(Tap("OnRestart"));
  EXPECT_EQ(Caption(), "ROUND: 1-16");
  EXPECT_TRUE(CanTap("OnPlay"));
  EXPECT_FALSE(CanTap("OnRestart"));
  EXPECT_EQ(Data().ERoundCurrent(), ETounamentRound::Round_1_16);
  EXPECT_NE(Data().rounds[0].nodes, lost.rounds[0].nodes) << "a new draw";
  EXPECT_EQ(Settings().GetString(DataManager::kTournamentKey, ""), Data().ToJson()) << "stored at once";
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Bg(1, i), "slot_locked_1");
}

TEST_F(BracketScreen, LosingTheFinalCrownsTheRivalWhoWonIt) {
  Settings().SetInt(DataManager::kFirstTournamentKey, 1);
  // Three wins open the final, so the loss that follows falls in round 3 and its slot 1 holds the
  // winner.
  Win(3);
  DataManager::I()->OnLoseTournament();
  OpenAfterFight();
  const int rival = Data().rounds[3].nodes[1].CharId;
  ASSERT_TRUE(View()->iconWiner->gameObject()->activeSelf());
  EXPECT_EQ(View()->iconWiner->sprite, Picture(rival));
}

TEST_F(BracketScreen, TheChampionsRewardPaysOnceAndAFinishedVideoDoublesIt) {
  struct Case {
    const char* name;
    ads::ForcedAnswer answer;  // None: no video, "NO THANKS"
    // The whole gain of a case. A finished video pays 100 gems and 10 cards in place of 50 and 5,
    // not on top of them, so the gems never rise by 150.
    int gems, cards;
  };
  const Case cases[] = {
      {"no thanks", ads::ForcedAnswer::None, 50, 5},
      {"finished video", ads::ForcedAnswer::Finished, 100, 10},
      {"failed video, then no thanks", ads::ForcedAnswer::Failed, 50, 5},
      {"skipped video, then no thanks", ads::ForcedAnswer::Skipped, 50, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an unpaid reward and its own ad answer, so the fixture is rebuilt by hand.
    // The network goes before the engine it was built on. The last case is left for the
    // framework's own TearDown.
    TearDown();
    net.reset();
    engine.reset();
    SetUp();
    Settings().SetInt(DataManager::kFirstTournamentKey, 1);
    if (c.answer != ads::ForcedAnswer::None) Ads(c.answer);
    Win(4);
    ASSERT_EQ(Data().ERoundCurrent(), ETounamentRound::Completed);
    OpenAfterFight();
    TounamentView* v = View();
    EXPECT_EQ(Caption(), "CHAMPION");
    EXPECT_EQ(v->iconWiner->sprite, PlayerPicture()) << "the champion's badge is the player";
    ASSERT_TRUE(v->rewardShown());
    EXPECT_EQ(v->txtValueHero->text, "x5");
    EXPECT_EQ(v->txtValueGem->text, "x50");
    EXPECT_FALSE(v->objNoThanks->activeSelf()) << "no-thanks waits 2 s";
    // Enough frames to outlast the 2 s wait of the no-thanks button.
    Frames(130);
    EXPECT_TRUE(v->objNoThanks->activeSelf());
    // The hero and both balances are read while nothing has been paid yet, because the checks
    // below compare gains. The cards go to the hero this view chose, so its id is kept too.
    const int hero = v->IDHero;
    const int gems = DataManager::I()->diamond(), cards = DataManager::I()->GetFragment(hero);
    if (c.answer != ads::ForcedAnswer::None) {
      ASSERT_TRUE(Tap("OnX2Reward"));
      // The button cannot be pressed while the video runs, so its becoming interactable again
      // marks the answer, whichever it was.
      ASSERT_TRUE(Until([&] { return v->btnX2Reward->interactable; }, 900)) << "the video answered";
      Frames(5);
      // A failed or skipped video leaves the panel open with the plain reward still to be taken,
      // so these cases finish through OnNoThank like the one without a video.
      if (c.answer != ads::ForcedAnswer::Finished) {
        EXPECT_TRUE(v->rewardShown()) << "nothing paid, the panel stays";
        EXPECT_EQ(DataManager::I()->diamond(), gems);
        ASSERT_TRUE(Tap("OnNoThank"));
      } else {
        EXPECT_EQ(v->txtValueGem->text, "x100");
        EXPECT_EQ(v->txtValueHero->text, "x10");
        EXPECT_TRUE(Until([&] { return !v->rewardShown(); }, 120)) << "the panel goes a second later";
      }
    } else {
      ASSERT_TRUE(Tap("OnNoThank"));
    }
    EXPECT_FALSE(v->rewardShown());
    EXPECT_EQ(DataManager::I()->diamond(), gems + c.gems);
    EXPECT_EQ(DataManager::I()->GetFragment(hero), cards + c.cards);
    EXPECT_TRUE(DataManager::I()->isTournamentRewardPaid());
    // Coming back to the finished bracket offers nothing more.
    ASSERT_TRUE(Tap("OnBack"));
    ASSERT_TRUE(Until([&] { return Shown("MenuView"); }));
    ASSERT_TRUE(Tap("OnStartTournament"));
    ASSERT_TRUE(Until([&] { return Shown("TournamentView"); }));
    // Waits as long as the first time, so that a panel or button appearing late would be noticed.
    // View() is asked again because v belongs to the earlier visit.
    Frames(130);
    EXPECT_FALSE(View()->rewardShown());
    EXPECT_EQ(DataManager::I()->diamond(), gems + c.gems);
    // A new tournament has its reward to win again.
    ASSERT_TRUE(Tap("OnRestart"));
    EXPECT_FALSE(DataManager::I()->isTournamentRewardPaid());
  }
}

TEST_F(BracketScreen, TheKeyboardReachesPlayAndTheBackKeyLeavesForTheMenu) {
  Settings().SetInt(DataManager::kFirstTournamentKey, 1);
  OpenFromMenu();
  // Press and release go in separate steps, so that no key is still held when the next one is
  // pressed.
  auto key = [&](const char* k) {
    test::StepWith(*engine, {test::Key(input::EventType::KeyDown, k)});
    test::StepWith(*engine, {test::Key(input::EventType::KeyUp, k)});
  };
  key("escape");
  ASSERT_TRUE(Until([&] { return Shown("MenuView"); })) << "the back key leaves for the menu";
  ASSERT_TRUE(Tap("OnStartTournament"));
  ASSERT_TRUE(Until([&] { return Shown("TournamentView"); }));
  key("down");
  ui::Selectable* focused = ui::UISystem::Of(*engine).focused();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(TapName(focused), "OnPlay") << "the play button takes the focus first";
  key("return");
  // The boosters come first; NEXT goes on to the VS screen.
  ASSERT_TRUE(Until([&] { return dynamic_cast<BoosterDialog*>(DialogManager::CurrentDialog()) != nullptr; }));
  dynamic_cast<BoosterDialog*>(DialogManager::CurrentDialog())->OnNext();
  ASSERT_TRUE(Until([&] { return Shown("PrepareFightView"); })) << "Enter plays the round";
  // Rounds count from 0, so this is the round of 16.
  EXPECT_EQ(GameManager::I()->tournamentRound, 0);
}
