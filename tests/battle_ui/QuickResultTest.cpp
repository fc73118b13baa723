// A quick-mode fight and its result view over the battle: a quick VERSUS win
// is no story win, a fall offers the revive in the result view once (for gems
// or a video), and a training fight ends from the HUD's own button.
#include <gtest/gtest.h>

#include <set>

#include "../battle/BattleTestSupport.h"
#include "battle_ui/FightOutcome.h"
#include "battle_ui/InGameGUI.h"
#include "battle_ui/PauseView.h"
#include "data/save/DataManager.h"
#include "services/AdsController.h"
#include "platform/core/GameObject.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"
#include "ui/quick/RewardView.h"

using namespace ink;

namespace {

// Adds the way to the result view to the battle fixture. A test ends or loses its fight, calls
// Result to step until the view is up, and then inspects that view through Active.
class QuickResultTest : public test::BattleTest {
 public:
  InGameGUI* gui() { return InGameGUI::I(); }
  bool Fighting() { return StepUntil([&] { return battle->isFighting; }, 600); }
  // Steps for up to ten seconds at 60 frames each until the view has finished walking in. The
  // wait's own result is dropped; the cast afterwards yields null if another view is still
  // current, so callers assert the pointer.
  RewardView* Result() {
    StepUntil([] { return ViewManager::I()->walkedIn() && dynamic_cast<RewardView*>(ViewManager::I()->currentView); },
              60 * 10);
    return dynamic_cast<RewardView*>(ViewManager::I()->currentView);
  }
  // Searches the current view only, and gives false both for a node that is hidden and for one
  // that does not exist. Hidden parents count too, because the whole hierarchy is asked.
  bool Active(const char* node) {
    GameObject* g = ui_find::Node(ViewManager::I()->currentView->gameObject(), node);
    return g && g->activeInHierarchy();
  }
  // Names of the stored settings, without their values. With a store other than the in-memory one
  // the set is empty.
  std::set<std::string> Keys() {
    std::set<std::string> keys;
    if (auto* mem = dynamic_cast<MemorySettingsStore*>(&Settings(engine)))
      for (auto& [k, v] : mem->values()) keys.insert(k);
    return keys;
  }
};

}  // namespace

TEST_F(QuickResultTest, AQuickVersusWinPaysInTheResultViewAndStoresNoStoryKeys) {
  // Without the in-memory store Keys would return nothing, and the check for story keys below
  // would pass without looking at a single key.
  ASSERT_NE(dynamic_cast<MemorySettingsStore*>(&Settings(engine)), nullptr);
  // Mode, quick flag and difficulty are set before StartBattle. The quick flag is what separates
  // this fight from a story fight, which runs in VERSUS mode too.
  gm->gameMode = GameMode::VERSUS;
  gm->quickMatch = true;
  gm->gameDifficult = GameDifficult::MEDIUM;
  const std::set<std::string> before = Keys();
  StartBattle(0, 5, 1);
  ASSERT_TRUE(Fighting());
  npc()->SetHP(0);
  RewardView* r = Result();
  ASSERT_NE(r, nullptr) << logText;
  EXPECT_STREQ(gui()->lastStoryChoice(), "") << "no story end sequence";
  EXPECT_EQ(ViewManager::I()->PopupWin, nullptr) << "no story win popup";
  EXPECT_TRUE(Active("WinLook"));
  EXPECT_EQ(r->reward, GameManager::ModeRecord(GameMode::VERSUS, GameDifficult::MEDIUM)->reward);
  if (BaseDialog* d = DialogManager::CurrentDialog()) DialogManager::Hide(d);  // the rating prompt
  // Read with the result view already open: the reward and bonus are paid on leaving it, so the
  // balance must rise after OnMainMenu.
  const int gold = DataManager::I()->gold();
  r->OnMainMenu();
  engine.RunFrames(30);
  EXPECT_EQ(DataManager::I()->gold(), gold + r->reward + r->bonus);
  // Only keys that this fight added are judged. A search with rfind from position 0 returns 0
  // exactly when the key starts with the prefix, so any other result means it is no story key.
  for (const std::string& k : Keys()) {
    if (before.count(k)) continue;
    EXPECT_NE(k.rfind("campaign.", 0), 0u) << k;
    EXPECT_NE(k.rfind("storymode.", 0), 0u) << k;
  }
  EXPECT_FALSE(gm->quickMatch) << "back in the main menu the next fight is no quick one unless chosen";
}

TEST_F(QuickResultTest, AFallOffersTheReviveInTheResultViewOnceAndGemsPayForIt) {
  StartBattle();
  ASSERT_TRUE(Fighting());
  DataManager* dm = DataManager::I();
  // Brings the balance to one gem below the price, whatever it was before; the added amount is
  // negative if there were more. This tests the refusal right at its limit.
  dm->AddDiamond(RewardView::kGemsToReborn - 1 - dm->diamond(), "test");
  const int gold = dm->gold();
  player()->SetHP(0);
  RewardView* r = Result();
  ASSERT_NE(r, nullptr) << logText;
  EXPECT_FALSE(battle->decided()) << "the offer stands while the view asks";
  EXPECT_TRUE(Active("BTN_REBORN") && Active("BTN_REBORN_DIAMOND"));
  EXPECT_FALSE(Active("BTN_CONTINUE") || Active("BTN_REMATCH"));

  // Too few gems: the message and the shop; nothing spent, no revive.
  r->OnRebornDiamond();
  BaseDialog* d = DialogManager::CurrentDialog();
  ASSERT_NE(d, nullptr);
  GameObject* msg = ui_find::Node(d->gameObject(), "TXT_MSG");
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->GetComponent<ui::Text>()->text, "Don't have enought diamond!!");
  DialogManager::Hide(d);
  EXPECT_TRUE(player()->isDead());
  EXPECT_EQ(dm->diamond(), RewardView::kGemsToReborn - 1);

  // One more gem makes exactly the price, which has to be enough and leaves 0.
  dm->AddDiamond(1, "test");
  r->OnRebornDiamond();
  EXPECT_EQ(dm->diamond(), 0) << "gems pay for it";
  EXPECT_EQ(dm->gold(), gold) << "coins do not";
  EXPECT_FALSE(player()->isDead());
  EXPECT_EQ(battle->RebornCounter, 1);
  // Waits for the fight and the view change together, since a fall during the walk-in would be
  // tested in a half-finished screen.
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting && ViewManager::I()->walkedIn(); }, 60 * 10)) << logText;

  // The second fall ends the fight: the result view offers no second revive.
  player()->SetHP(0);
  // The single revive is used up, so the fall decides the fight at once. After the first fall the
  // battle was still undecided while the view asked.
  EXPECT_TRUE(battle->decided());
  engine.RunFrames(60 * 7);
  // Fetched again instead of reusing the earlier pointer, as the view was left for the resumed
  // fight in between.
  r = Result();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(Active("BTN_REBORN") || Active("BTN_REBORN_DIAMOND"));
  EXPECT_TRUE(Active("LoseLook"));
  EXPECT_TRUE(Active("BTN_REMATCH"));
  EXPECT_EQ(r->reward + r->bonus, 0);
}

TEST_F(QuickResultTest, ATrainingFightEndsFromTheHudButton) {
  struct Case { GameMode mode; bool button; };
  // The order counts: the training fight comes last and is still running after the loop, where its
  // button is clicked.
  for (const Case c : {Case{GameMode::ARCADE, false}, Case{GameMode::TRANING, true}}) {
    gm->gameMode = c.mode;
    StartBattle();
    ASSERT_TRUE(Fighting());
    // The pointer test comes first so that a missing button counts as not shown.
    EXPECT_EQ(gui()->endTrainingBtn && gui()->endTrainingBtn->activeSelf(), c.button) << static_cast<int>(c.mode);
  }
  auto* b = gui()->endTrainingBtn->GetComponent<ui::Button>();
  ASSERT_NE(b, nullptr);
  b->Click();
  const FightOutcome& o = engine.Service<FightOutcome>();
  EXPECT_TRUE(o.decided);
  EXPECT_FALSE(battle->isFighting);
  EXPECT_FALSE(gui()->endTrainingBtn->activeSelf());
  RewardView* r = Result();
  ASSERT_NE(r, nullptr) << logText;
  EXPECT_TRUE(Active("TrainingLook"));
  EXPECT_TRUE(Active("BTN_REMATCH") && Active("BTN_CONTINUE") && Active("BTN_MAIN_MENU"));
  EXPECT_EQ(r->reward, 0);
}

TEST_F(QuickResultTest, AVideoReviveWatchedToTheEndRevivesAndOneClosedEarlyKeepsTheOffer) {
  ads::SimulatedAdOptions o;
  // The first video is closed early, after 0.5 s of its 1 s, and must earn nothing. The network is
  // installed before StartBattle, so the fight meets this one.
  o.forced = ads::ForcedAnswer::Skipped;
  o.latencySeconds = 0.1f;
  o.videoSeconds = 1;
  o.forcedCloseSeconds = 0.5f;
  auto net = std::make_shared<ads::SimulatedAdNetwork>(engine, o);
  engine.SetService<ads::AdService>(net);
  StartBattle();
  ASSERT_TRUE(Fighting());
  player()->SetHP(0);
  RewardView* r = Result();
  ASSERT_NE(r, nullptr) << logText;
  // A rewarded video has to be loaded before the revive is asked for, otherwise there is nothing
  // to play. The second attempt waits for a fresh one in the same way.
  ASSERT_TRUE(StepUntil([] { return AdsController::Instance()->IsRewardedAdsLoaded(); }, 600));
  r->OnReborn();
  EXPECT_TRUE(StepUntil([&] { return net->IsShowing(ads::AdKind::Rewarded); }, 120)) << "the video plays";
  engine.RunFrames(60 * 3);
  EXPECT_FALSE(net->IsShowing(ads::AdKind::Rewarded));
  EXPECT_EQ(ViewManager::I()->currentView, r) << "closed early: the result view stays, over the fallen hero";
  EXPECT_TRUE(player()->isDead());
  EXPECT_TRUE(Active("BTN_REBORN"));

  // Changes the answer on the network already in use, so the same offer in the same view is now
  // met by a video watched to its end.
  net->options().forced = ads::ForcedAnswer::Finished;
  ASSERT_TRUE(StepUntil([] { return AdsController::Instance()->IsRewardedAdsLoaded(); }, 600));
  r->OnReborn();
  ASSERT_TRUE(StepUntil([&] { return !player()->isDead(); }, 60 * 5)) << logText;
  EXPECT_EQ(battle->RebornCounter, 1);
  EXPECT_TRUE(StepUntil([&] { return battle->isFighting; }, 60 * 10));
}

TEST_F(QuickResultTest, LeavingATrainingFightFromThePauseViewEndsItTheSameWay) {
  gm->gameMode = GameMode::TRANING;
  StartBattle();
  ASSERT_TRUE(Fighting());
  gui()->OnPause();
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<PauseView*>(ViewManager::I()->currentView) != nullptr; }, 120));
  // The assertion above has just proved the view's type, which makes the static cast valid. OnExit
  // is called with the game still paused, so it also has to bring the time scale back to 1.
  static_cast<PauseView*>(ViewManager::I()->currentView)->OnExit();
  RewardView* r = Result();
  ASSERT_NE(r, nullptr) << logText;
  EXPECT_TRUE(Active("TrainingLook"));
  EXPECT_EQ(engine.time().timeScale, 1.0f) << "the pause is over";
  EXPECT_FALSE(battle->isFighting);
}
