// The quick-mode screens' rules, on the real templates and tables: the mode
// screen's "Comming Soon!" and its difficulty cycle, the arcade list with the
// unlocked heroes first and the locked ones offering the shop, the versus
// confirmations, and what the result view pays.
#include <gtest/gtest.h>

#include "meta/BoosterDialog.h"
#include "../platform/TestEngine.h"
#include "battle/BaseCharacter.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/SceneIndex.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigRecords.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "scenes/GameScenes.h"
#include "ui/DevOptions.h"
#include "ui/DialogManager.h"
#include "ui/UiScript.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"
#include "ui/quick/ArcadeView.h"
#include "ui/quick/QuickModes.h"
#include "ui/quick/RewardView.h"
#include "ui/quick/SelectModeView.h"
#include "ui/quick/VersusView.h"

using namespace ink;

namespace {

// Every test starts from an idle main menu on an engine of its own. Nothing moves unless a helper
// calls Step, so a test that needs a view, a dialog or a fight waits for it through Until instead
// of assuming it has come up.
class QuickScreens : public ::testing::Test {
 protected:
  Engine engine{test::TestConfig()};
  GameManager* gm = nullptr;

  void SetUp() override {
    // The menu's own daily gift is tested apart; these screens start with it closed.
    engine.Service<DevOptions>().noDailyGift = true;
    // A fatal failure in SetUp makes gtest skip the test body, so no screen test runs without its
    // tables.
    ASSERT_TRUE(ConfigDataManager::I()->Init());
    DataManager::I()->Init();
    gm = GameManager::I();
    gm->Init(nullptr);
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneIndex::MainScene);
    ASSERT_TRUE(Until([&] { return Shown("MenuView"); }));
  }
  // gtest calls this before it destroys the fixture's members, so the engine is still alive while
  // the tables are cleared.
  void TearDown() override { ConfigDataManager::Clear(); }

  // The condition is tested before each step and once more after the last, so one that already
  // holds costs no frame, and one that comes true on the final step still counts.
  bool Until(const std::function<bool()>& f, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (f()) return true;
      engine.Step();
    }
    return f();
  }
  // A view that is current while the UI is still busy does not count, which keeps a test from
  // pressing buttons in the middle of a switch.
  bool Shown(const char* view) {
    UiState s = CurrentUiState(engine);
    return s.view == view && !s.busy;
  }
  // A timeout is recorded but does not stop the test. The cast gives null when the current view is
  // of another type, so callers assert on the result before using it.
  template <class V> V* Show(ViewIndex v, const char* name) {
    ViewManager::SwitchView(v);
    EXPECT_TRUE(Until([&] { return Shown(name); })) << CurrentUiState(engine).Describe();
    return dynamic_cast<V*>(ViewManager::I()->currentView);
  }
  // The message of the dialog on top, or "" when none is shown.
  std::string DialogMessage() {
    BaseDialog* d = DialogManager::CurrentDialog();
    // A dialog that is still current but already hidden reads as none.
    if (!d || !d->isShow) return "";
    GameObject* g = ui_find::Node(d->gameObject(), "TXT_MSG");
    auto* t = g ? g->GetComponent<ui::Text>() : nullptr;
    // "?" marks a shown dialog without a readable TXT_MSG, so it can be mistaken neither for "no
    // dialog" nor for an expected message.
    return t ? t->text : "?";
  }
  // Hides only the top dialog, then steps until no shown dialog is current. With no dialog up it
  // returns without stepping a frame.
  void CloseDialog() {
    if (BaseDialog* d = DialogManager::CurrentDialog()) DialogManager::Hide(d);
    Until([&] { return !DialogManager::CurrentDialog() || !DialogManager::CurrentDialog()->isShow; });
  }
};

}  // namespace

TEST_F(QuickScreens, TheModeScreenTakesVersusOnlyAndSaysComingSoonForTheRest) {
  auto* v = Show<SelectModeView>(ViewIndex::SelectModeView, "SelectModeView");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->LBL_MODE_NAME->text, "VERSUS MODE");
  // Each refused mode must leave both the stored choice and its caption on versus; checking only
  // one of them would miss a half-made change.
  for (GameMode m : {GameMode::ARCADE, GameMode::SURVIVAL, GameMode::TRANING}) {
    v->OnSelectMode(static_cast<int>(m));
    EXPECT_EQ(DialogMessage(), "Comming Soon!") << static_cast<int>(m);
    EXPECT_EQ(v->currentGameMode, GameMode::VERSUS);
    EXPECT_EQ(v->LBL_MODE_NAME->text, "VERSUS MODE");
    // Closed on every pass, so the next message comes from a new dialog and the empty message
    // after the loop shows that versus raised none.
    CloseDialog();
  }
  v->OnSelectMode(static_cast<int>(GameMode::VERSUS));
  EXPECT_EQ(DialogMessage(), "");
}

TEST_F(QuickScreens, FourDifficultyPressesComeBackToEasyAndEachPressSaves) {
  auto* v = Show<SelectModeView>(ViewIndex::SelectModeView, "SelectModeView");
  ASSERT_NE(v, nullptr);
  // The captions after each press. The cycle starts on EASY, so the fourth press wraps round to
  // it.
  const char* seen[] = {"MEDIUM", "HARD", "HELL", "EASY"};
  for (int i = 0; i < 4; ++i) {
    DataManager::I()->saveData.ratingCounter = 100 + i;  // a change only a save puts in the store
    v->OnDifficultChange();
    EXPECT_EQ(v->LBL_DIFFICULT->text, seen[i]);
    // The save is kept as one text under kSaveKey. The second press must leave "ratingCounter":101
    // in it; a press that did not save would leave the 100 of the press before.
    EXPECT_NE(Settings(engine).GetString(DataManager::kSaveKey, "").find("\"ratingCounter\":" + std::to_string(100 + i)),
              std::string::npos)
        << "press " << i;
  }
  EXPECT_EQ(v->currentDifficult, GameDifficult::EASY);
}

TEST_F(QuickScreens, UnlockedHeroesComeFirstAndALockedOneKeepsTheChoiceAndOffersTheShop) {
  const auto& heroes = ConfigDataManager::configHeroData()->records;
  // Set before the view opens. Hero 0 gets no key here, yet the expected order below counts it
  // among the unlocked.
  for (int i : {2, 5}) Settings(engine).SetInt(heroes[static_cast<size_t>(i)].saveKey + "unlock", 1);
  auto* v = Show<ArcadeView>(ViewIndex::ArcadeView, "ArcadeView");
  ASSERT_NE(v, nullptr);
  std::vector<int> shown;
  for (const auto& c : v->cards(ArcadeView::kHeroList)) shown.push_back(c.index);
  // Both groups keep the table's order: 0, 2, 5 and then 1, 3, 4, 6 and so on.
  std::vector<int> expected = {0, 2, 5};
  for (int i = 0; i < static_cast<int>(heroes.size()); ++i)
    if (i != 0 && i != 2 && i != 5) expected.push_back(i);
  EXPECT_EQ(shown, expected);
  // The list node holds them in that order too, each with its lock mark.
  const auto& cards = v->cards(ArcadeView::kHeroList);
  for (size_t k = 0; k < cards.size(); ++k) {
    EXPECT_EQ(cards[k].root->transform()->GetSiblingIndex(), static_cast<int>(k));
    // Three heroes are unlocked, so the lock mark is off at positions 0 to 2 and on from position
    // 3.
    EXPECT_EQ(cards[k].lock->activeSelf(), k >= 3) << cards[k].index;
  }
  v->OnChooseFighter(2);
  EXPECT_EQ(v->currentIndex, 2);
  // Hero 7 is not among the three unlocked, so the earlier choice of 2 has to stay.
  v->OnChooseFighter(7);
  EXPECT_EQ(v->currentIndex, 2) << "a locked hero is not chosen";
  EXPECT_EQ(DialogMessage(), "This warrior hasn't unlocked!!");
  EXPECT_NE(dynamic_cast<MessageWithOptionDialog*>(DialogManager::CurrentDialog()), nullptr) << "with the shop option";
}

TEST_F(QuickScreens, TheArcadeScreenShowsThePayOfItsDifficultyAndAWinPaysIt) {
  auto* v = Show<ArcadeView>(ViewIndex::ArcadeView, "ArcadeView");
  ASSERT_NE(v, nullptr);
  for (int d = 0; d < 4; ++d) {
    v->OnSelectDifficult(d);
    // The expected amount comes from the same tables the screen uses, so a change of the rewards
    // does not break the test.
    const int shown = quick::ShownReward(GameMode::ARCADE, static_cast<GameDifficult>(d));
    EXPECT_EQ(v->txtReward->text, "x " + std::to_string(shown));
    EXPECT_EQ(v->txtMode->text, quick::DifficultyName(static_cast<GameDifficult>(d)));
  }
  v->OnToggleMode();
  EXPECT_EQ(gm->gameMode, GameMode::SURVIVAL);
  // Survival pays by the opponents beaten, so no amount can be shown before the fight.
  EXPECT_EQ(v->txtReward->text, "x???");
  EXPECT_EQ(v->txtTitleMode->text, "SURVIVAL MODE");
  v->OnToggleMode();
  EXPECT_EQ(v->txtTitleMode->text, "ARCADE MODE");

  // HARD shown; the fight's difficulty is what the result view pays by.
  v->OnSelectDifficult(static_cast<int>(GameDifficult::HARD));
  // Kept as text now, to be compared with what the result view pays after the fight.
  const std::string label = v->txtReward->text;
  v->OnFight();
  // The boosters come first; NEXT goes on to the fight.
  if (auto* b = dynamic_cast<BoosterDialog*>(DialogManager::CurrentDialog())) b->OnNext();
  EXPECT_EQ(gm->gameDifficult, GameDifficult::HARD);
  EXPECT_TRUE(gm->quickMatch);
  // Loading the battle and getting to the fight may take up to 1200 frames here, twice what Until
  // allows by default.
  ASSERT_TRUE(Until([] { return InGameManager::Find() && InGameManager::Find()->isFighting; }, 60 * 20));
  // Emptying the opponent's health ends the fight as a win without playing it.
  InGameManager::Find()->npcP2->SetHP(0);
  ASSERT_TRUE(Until([&] { return Shown("RewardView"); }, 60 * 10)) << CurrentUiState(engine).Describe();
  auto* r = dynamic_cast<RewardView*>(ViewManager::I()->currentView);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ("x " + std::to_string(r->reward), label);
  CloseDialog();  // the rating prompt of a first win
  // Read after the result view is up and the prompt is closed, so the difference holds only what
  // OnMainMenu pays.
  const int before = DataManager::I()->gold();
  r->OnMainMenu();
  // The second press stands for a double tap: the gold must rise by reward plus bonus once, not
  // twice.
  r->OnMainMenu();
  EXPECT_EQ(DataManager::I()->gold(), before + r->reward + r->bonus) << "paid once";
}

TEST(QuickGoldReward, SurvivalPaysByTheOpponentsBeaten) {
  Engine engine{test::TestConfig()};
  ASSERT_TRUE(ConfigDataManager::I()->Init());
  GameManager* gm = GameManager::I();
  gm->gameDifficult = GameDifficult::MEDIUM;
  const int base = GameManager::ModeRecord(GameMode::SURVIVAL, GameDifficult::MEDIUM)->reward;
  struct Case { int beaten, pay; };
  // With a base of 100 the pay is 0, 50, 200, 400 and 600 for none to four beaten. One win pays
  // half, in whole numbers, so an odd base rounds down; from two on, each further win adds twice
  // the base.
  for (const Case c : {Case{0, 0}, Case{1, base / 2}, Case{2, 2 * base}, Case{3, 4 * base}, Case{4, 6 * base}}) {
    gm->gameMode = GameMode::SURVIVAL;
    // Only the length of the list changes between cases; the value 3 in it is a filler.
    gm->arcadeLastEnemy.assign(static_cast<size_t>(c.beaten), 3);
    EXPECT_EQ(gm->GetGoldReward(), c.pay) << c.beaten;
  }
  // Four beaten opponents are still listed from the last case, so this also shows that arcade
  // ignores them and pays the table's reward.
  gm->gameMode = GameMode::ARCADE;
  EXPECT_EQ(gm->GetGoldReward(), GameManager::ModeRecord(GameMode::ARCADE, GameDifficult::MEDIUM)->reward);
  // This test does not use the fixture, so it has to clear the tables itself.
  ConfigDataManager::Clear();
}

TEST_F(QuickScreens, VersusNeedsBothSidesTrainingOnlyTheFirst) {
  struct Case { GameMode mode; bool startAfterP1; };
  // In versus, confirming side 1 only lets side 2 begin; in training the same press also counts as
  // side 2's confirmation.
  for (const Case c : {Case{GameMode::VERSUS, false}, Case{GameMode::TRANING, true}}) {
    // Set before the view is opened, because its title is expected to match the mode straight
    // away.
    gm->gameMode = c.mode;
    auto* v = Show<VersusView>(ViewIndex::VersusView, "VersusView");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->txtTitleMode->text, c.mode == GameMode::TRANING ? "TRANING MODE" : "VERSUS MODE");
    EXPECT_EQ(gm->map, 0) << "walking in resets the arena";
    // Pressed too early on purpose: until side 1 has confirmed, side 2's button must change
    // nothing.
    v->OnP2ChooseDone();
    EXPECT_EQ(v->txtSelectP2->text, "WAITING") << "side 2 waits for side 1";
    EXPECT_FALSE(v->p2Choose);
    v->OnChooseHero(0);
    v->OnP1ChooseDone();
    EXPECT_EQ(v->txtSelectP1->text, "CANCEL");
    EXPECT_EQ(v->txtSelectP2->text, "SELECT");
    EXPECT_EQ(v->p2Choose, c.startAfterP1);
    // Picking an opponent works after side 1's confirmation in both modes, even in training where
    // p2Choose is already true.
    v->OnChooseOpponent(4);
    EXPECT_EQ(v->opponentIndex, 4) << "side 2 picks the opponent";
    if (!c.startAfterP1) {
      v->StartGame();
      EXPECT_EQ(CurrentUiState(engine).scene, "MainScene") << "start waits for side 2";
      v->OnP2ChooseDone();
      EXPECT_EQ(v->txtSelectP2->text, "CANCEL");
      EXPECT_TRUE(v->p2Choose);
    }
    // The same handler confirms and cancels. The first call set side 1, so this one withdraws it
    // and sends side 2 back to waiting, whether side 2 confirmed by its own press or through
    // training.
    v->OnP1ChooseDone();  // cancelling side 1 clears side 2
    EXPECT_FALSE(v->p2Choose);
    EXPECT_EQ(v->txtSelectP1->text, "SELECT");
    EXPECT_EQ(v->txtSelectP2->text, "WAITING");
  }
}
