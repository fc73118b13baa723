// The battle HUD on the real battle scene: panels, trailing bar, KI number,
// back key, pause, and the end of a quick-mode fight.
#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "battle/HeroProgress.h"
#include "battle_ui/FighterPortrait.h"
#include "battle_ui/FightOutcome.h"
#include "battle_ui/Hub.h"
#include "battle_ui/InGameGUI.h"
#include "battle_ui/PauseView.h"
#include "data/save/DataManager.h"
#include "economy/PopupFreeSpin.h"
#include "economy/PopupLuckyCard.h"
#include "platform/input/Controls.h"
#include "services/GameControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/ThisPlatform.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"

using namespace ink;

namespace {

// A Hub alone on a fresh object, with no HUD template instantiated. The bar and KI tests advance
// it by hand with Tick and read the numbers it computes, so no battle or view is needed.
Hub* BareHub(Engine& e) { return e.CreateObject("hub")->AddComponent<Hub>(); }

}  // namespace

// The trailing bar waits 0.8 s after the latest hit and then shrinks by 0.3 of the bar per second.
// A second hit during the wait restarts the wait but must leave the trail at its old level, here
// 1.0.
TEST(HubBars, TwoQuickHitsKeepTheTrailFromBeforeTheFirst) {
  Engine e(test::TestConfig());
  Hub* h = BareHub(e);
  h->Tick(2.0f);  // long after the panel was filled
  h->SetHp(0.8f);
  h->Tick(0.3f);
  h->SetHp(0.6f);  // second hit while the first one's trail still waits
  EXPECT_FLOAT_EQ(h->hpFill(), 0.6f);
  EXPECT_FLOAT_EQ(h->delayFill(), 1.0f);
  // By now 1.09 s have passed since the first hit but 0.79 s since the second, so a wait still
  // counted from the first hit would already have moved the trail.
  h->Tick(0.79f);  // 0.8 s counts from the second hit
  EXPECT_FLOAT_EQ(h->delayFill(), 1.0f);
  // This step brings the wait to 0.81 s, just over the limit. The next half second then takes off
  // 0.3 * 0.5 = 0.15, leaving about 0.85; the tolerance absorbs the small overshoot of the wait.
  h->Tick(0.02f);
  h->Tick(0.5f);
  EXPECT_NEAR(h->delayFill(), 1.0f - 0.3f * 0.5f, 0.01f);
  // Ten seconds, far more than the 0.83 s needed to go from 0.85 down to 0.6, so a trail that ran
  // past the HP bar would show up here.
  for (int i = 0; i < 200; ++i) h->Tick(0.05f);
  EXPECT_FLOAT_EQ(h->delayFill(), 0.6f) << "the trail stops at the HP bar";
}

TEST(HubBars, AHitAfterAHealTrailsFromTheHealedLevel) {
  Engine e(test::TestConfig());
  Hub* h = BareHub(e);
  h->SetHp(0.4f);
  // Five seconds let the trail wait 0.8 s and fall from 1.0 to 0.4 in another 2 s. It therefore
  // stands below the healed level when the heal comes, and has to be lifted to 0.9 before the next
  // hit.
  for (int i = 0; i < 100; ++i) h->Tick(0.05f);
  h->SetHp(0.9f);  // revive or power-up
  h->Tick(0.1f);
  h->SetHp(0.7f);
  EXPECT_FLOAT_EQ(h->delayFill(), 0.9f);
  h->SetHp(-0.5f);
  EXPECT_FLOAT_EQ(h->hpFill(), 0.0f) << "fills stay within 0..1";
}

TEST(HubKi, NumberIsTheIntegerPartAndTheBarTheFraction) {
  Engine e(test::TestConfig());
  Hub* h = BareHub(e);
  struct Case { float ki, maxKi; const char* text; float fill; };
  // 99.9 must read 99, as rounding up would promise a full bar too early. KI above the maximum
  // keeps its real number while the bar stops at 1, and a maximum of 0 gives an empty bar instead
  // of a division by zero.
  const Case cases[] = {{99.9f, 100, "99", 0.999f}, {0.4f, 100, "0", 0.004f}, {100, 100, "100", 1},
                        {150, 100, "150", 1}, {12.5f, 0, "12", 0}};
  for (const Case& c : cases) {
    h->SetKi(c.ki, c.maxKi);
    EXPECT_EQ(h->kiText(), c.text) << c.ki;
    EXPECT_NEAR(h->kiFill(), c.fill, 1e-4f) << c.ki << "/" << c.maxKi;
  }
}

TEST(HudOffers, EveryNthStoryLevelMayShowAnOffer) {
  struct Case { int every, level; bool offer; };
  // With an interval of 3 the levels 0, 3 and 6 qualify, being multiples of it. An interval of 0
  // must not reach a modulo; it counts as an offer level, like an interval of 1.
  const Case cases[] = {{3, 0, true}, {3, 3, true}, {3, 6, true}, {3, 1, false}, {3, 2, false},
                        {3, 4, false}, {1, 5, true}, {0, 5, true}};
  for (const Case& c : cases)
    EXPECT_EQ(InGameGUI::OfferLevel(c.level, c.every), c.offer) << c.every << " " << c.level;
}

TEST(HudClock, MinutesAndSeconds) {
  struct Case { float t; const char* text; };
  // Seconds are cut, not rounded, so 59.99 stays 0:59 and does not become 0:60. 67.2 splits into
  // one minute and a zero-padded 07, and a negative time shows as 0:00.
  const Case cases[] = {{0, "0:00"}, {59.99f, "0:59"}, {67.2f, "1:07"}, {-3, "0:00"}, {600, "10:00"}};
  for (const Case& c : cases) {
    char buf[16];
    InGameGUI::FormatClock(c.t, buf, sizeof buf);
    EXPECT_STREQ(buf, c.text) << c.t;
  }
}

// Adds HUD access and a scripted back key to the battle fixture. Tests call StartBattle first,
// then Fighting, since the pause button and the back key's pause come only with the fight itself.
class HudBattleTest : public test::BattleTest {
 public:
  InGameGUI* gui() { return InGameGUI::I(); }
  // Steps through the intro until the fight is on, giving up after 600 steps. The result has to be
  // asserted, or a test would carry on inside the intro.
  bool Fighting() { return StepUntil([&] { return battle->isFighting; }, 600); }
  View* CurrentView() { return ViewManager::I()->currentView; }
  // The event is booked for the coming frame and a single step then plays that frame. Input is
  // scheduled by frame number, not by game time, so this also works while the game is paused and
  // its time scale is 0.
  void PressBack() {
    input::Event ev{input::EventType::Back, "", 0, {}, {}, 0, false};
    input::Controls::Of(engine).script().PushEvent(frame() + 1, ev);
    engine.Step();
  }
};

TEST_F(HudBattleTest, PanelsShowBothFighters) {
  StartBattle(0, 3, 0);
  ASSERT_NE(gui()->p1Hub->IMG_HP, nullptr) << "the HUD template is bound";
  ASSERT_NE(gui()->p2Hub->IMG_AVATAR, nullptr);
  // The first StartBattle argument picks the hero record and the second the NPC record, so the
  // portraits must carry the skins of hero 0 and NPC 3.
  EXPECT_EQ(gui()->p1Hub->IMG_AVATAR->skin(), HeroSkin(*HeroRecord(0)));
  EXPECT_EQ(gui()->p2Hub->IMG_AVATAR->skin(), ConfigDataManager::configFighterNPC()->records[3].skin_name);
  EXPECT_EQ(gui()->p1Hub->TXT_KI->text, std::to_string(static_cast<int>(player()->KI())));
  npc()->SetHP(npc()->MaxHP() / 2);
  EXPECT_NEAR(gui()->p2Hub->IMG_HP->fillAmount, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(gui()->p2Hub->IMG_DELAYHP->fillAmount, 1.0f) << "the trail waits before following";
  EXPECT_FALSE(gui()->menuShown()) << "the pause button comes with the fight";
}

TEST_F(HudBattleTest, BackKeyPausesOnlyOnceTheFightHasStarted) {
  StartBattle();
  // Thirty frames end well inside the intro; the assertion after it guards that, because a shorter
  // intro would turn the first half into a test of the wrong phase.
  engine.RunFrames(30);
  ASSERT_FALSE(battle->isFighting);
  PressBack();
  engine.RunFrames(10);
  EXPECT_FALSE(battle->pause);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_EQ(dynamic_cast<PauseView*>(CurrentView()), nullptr);

  ASSERT_TRUE(Fighting());
  EXPECT_TRUE(gui()->menuShown());
  PressBack();
  // The pause view needs some frames to become the current view, so the checks follow ten frames
  // later and not straight after the key.
  engine.RunFrames(10);
  EXPECT_NE(dynamic_cast<PauseView*>(CurrentView()), nullptr);
  EXPECT_TRUE(battle->pause);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  PressBack();  // the pause view takes the key: resume, not a second pause
  engine.RunFrames(10);
  EXPECT_FALSE(battle->pause);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(HudBattleTest, BackKeyClosesAShownDialogInsteadOfPausing) {
  StartBattle();
  ASSERT_TRUE(Fighting());
  auto p = std::make_shared<MessageDialogParams>();
  p->msg = "hello";
  BaseDialog* d = DialogManager::Show(DialogIndex::MessageDialog, p);
  ASSERT_NE(d, nullptr);
  PressBack();
  engine.RunFrames(5);
  // Both halves matter: the dialog has to close, and the same key press must not travel on to the
  // HUD and pause the fight as well.
  EXPECT_FALSE(d->isShow);
  EXPECT_FALSE(battle->pause);
}

TEST_F(HudBattleTest, PauseFreezesGameTimeAndTheClockUntilResumed) {
  StartBattle();
  ASSERT_TRUE(Fighting());
  engine.RunFrames(60);
  gui()->OnPause();
  engine.RunFrames(10);
  auto* pause = dynamic_cast<PauseView*>(CurrentView());
  ASSERT_NE(pause, nullptr);
  // The snapshot is taken after the pause has settled, as time may still run in the frames before
  // that. The 180 frames that follow are three seconds at 60 per second, in which neither clock
  // nor opponent may move.
  const float clock = battle->fightTime;
  const double gameTime = engine.time().time;
  const Vector3 npcAt = npc()->transform()->position();
  engine.RunFrames(180);
  EXPECT_FLOAT_EQ(battle->fightTime, clock);
  EXPECT_DOUBLE_EQ(engine.time().time, gameTime);
  EXPECT_EQ(npc()->transform()->position().x, npcAt.x);
  // The resume button, as a player presses it.
  Transform* btn = pause->transform()->Find("Content/BtnResume");
  ASSERT_NE(btn, nullptr);
  btn->gameObject()->GetComponent<ui::Button>()->Click();
  // About one second of frames. Asking for only half a second of progress leaves room for the view
  // to close before the clock runs again.
  engine.RunFrames(60);
  EXPECT_FALSE(battle->pause);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_GT(battle->fightTime, clock + 0.5f) << "the clock continues";
  EXPECT_EQ(dynamic_cast<PauseView*>(CurrentView()), nullptr);
}

TEST_F(HudBattleTest, WhilePausedAPressChangesNothing) {
  StartBattle();
  ASSERT_TRUE(Fighting());
  npc()->SetTraining(true);  // the opponent stands by
  // Start from idle, so that a later change of state can only come from the presses made during
  // the pause.
  ASSERT_TRUE(StepUntil([&] { return player()->stateID() == StateID::IdleStateID; }, 60));
  gui()->OnPause();
  engine.RunFrames(5);
  ASSERT_TRUE(battle->pause);
  auto& script = input::Controls::Of(engine).script();
  // The presses and the start of the hold fall on the same coming frame, and the block lasts 20
  // frames. The 30 checked frames cover the hold, its release and some time after.
  for (input::Button b : {controls::ATK, controls::TELEPORT, controls::KI}) script.Press(frame() + 1, b);
  script.Hold(frame() + 1, controls::BLOCK, 20);
  // The state is checked after each frame, since a move that began and ended within the 30 frames
  // would leave no trace in a single check at the end.
  for (int i = 0; i < 30; ++i) {
    engine.Step();
    ASSERT_EQ(player()->stateID(), StateID::IdleStateID) << "frame " << i << ": " << player()->currentState->ClassName();
    ASSERT_EQ(npc()->stateID(), StateID::IdleStateID);
  }
}

TEST_F(HudBattleTest, ResumingInsideABeamsSlowMotionKeepsIt) {
  StartBattle();
  ASSERT_TRUE(Fighting());
  npc()->SetTraining(true);
  player()->SetKI(player()->maxKI);
  input::Controls::Of(engine).script().Press(frame() + 1, controls::BEAM);
  ASSERT_TRUE(StepUntil([&] { return engine.time().timeScale == 0.3f; }, 120)) << "the beam's preparation";
  gui()->OnPause();
  engine.RunFrames(5);
  ASSERT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  auto* pause = dynamic_cast<PauseView*>(CurrentView());
  ASSERT_NE(pause, nullptr);
  // Called directly and checked without a step in between: the resume itself has to put back the
  // 0.3 that the pause replaced. Setting a plain 1.0 would cut the slow motion short.
  pause->OnResume();
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.3f) << "the slow motion in force comes back";
  EXPECT_EQ(player()->stateID(), StateID::UltimateMoveStateID);
  ASSERT_TRUE(StepUntil([&] { return engine.time().timeScale == 1.0f; }, 300)) << "and ends when the beam fires";
}

TEST_F(HudBattleTest, QuickModeFightEndsWithTheResultHandedOver) {
  StartBattle();
  ASSERT_TRUE(Fighting());
  int finished = 0;
  // The callback writes to a local of this test, so it is valid only while the test body runs. It
  // counts calls to show that the result is handed over once.
  engine.Service<FightOutcome>().onFinished = [&] { ++finished; };
  const int hpLeft = player()->HP();
  npc()->SetHP(0);
  // No frame is stepped after the HP reaches 0: the outcome, the hidden pause button and the
  // collapsed controls all have to be in place when SetHP returns.
  const FightOutcome& o = engine.Service<FightOutcome>();
  EXPECT_TRUE(o.decided);
  EXPECT_TRUE(o.playerWin);
  EXPECT_EQ(o.playerHp, hpLeft);
  EXPECT_FALSE(gui()->menuShown());
  EXPECT_FLOAT_EQ(gui()->tfControl->transform()->localScale().x, 0.0f) << "the controls go away";
  // The end sequence is sampled twice, at 4 s with the win image up but nothing handed over, and
  // at 7 s with the callback made.
  engine.RunFrames(60 * 4);
  EXPECT_TRUE(gui()->winImg->activeSelf());
  EXPECT_FALSE(gui()->loseImg->activeSelf());
  EXPECT_EQ(finished, 0) << "the camera shows loser and winner first";
  engine.RunFrames(60 * 3);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(o.finished);
  EXPECT_NE(o.Describe().find("wins with " + std::to_string(hpLeft) + "/"), std::string::npos) << o.Describe();
}

TEST_F(HudBattleTest, AFallWithNobodyToAnswerTheReviveLosesTheFight) {
  StartBattle();
  ASSERT_TRUE(Fighting());
  int finished = 0;
  engine.Service<FightOutcome>().onFinished = [&] { ++finished; };
  player()->SetHP(0);
  const FightOutcome& o = engine.Service<FightOutcome>();
  ASSERT_TRUE(o.decided) << "no revive popup takes the offer: the fight is lost at once";
  EXPECT_FALSE(o.playerWin);
  EXPECT_EQ(npc()->currentState, npc()->winState.get());
  // A blow on the fallen fighter changes nothing.
  const int hp = player()->HP();
  // A hit taken after the fight is decided must neither lower the HP again nor pull the fighter
  // out of the dead state into a hit reaction.
  player()->OnGetHit(*npc()->GetHitData(HitDataIndexName::ATK_COMBO_1), {});
  EXPECT_EQ(player()->HP(), hp);
  EXPECT_EQ(player()->currentState, player()->deadState.get());
  engine.RunFrames(60 * 4);
  EXPECT_TRUE(gui()->loseImg->activeSelf()) << "K.O., then YOU LOSE";
  EXPECT_FALSE(gui()->winImg->activeSelf());
  engine.RunFrames(60 * 3);
  EXPECT_EQ(finished, 1) << "the end sequence hands the result over once";
}

TEST_F(HudBattleTest, AFallShowsTheRevivePopupAndItsRunningOutLosesTheFight) {
  // Lets the revive popup take the offer, which the test before this one relies on not happening.
  // It is set ahead of StartBattle, together with the mode.
  engine.Service<ScriptedRevive>().noPopup = false;
  GameManager::I()->gameMode = GameMode::VERSUS;  // a story fight: the popup answers, not the quick result view
  StartBattle();
  ASSERT_TRUE(Fighting());
  player()->SetHP(0);
  engine.RunFrames(2);
  const FightOutcome& o = engine.Service<FightOutcome>();
  ASSERT_NE(ViewManager::I()->PopupRevive, nullptr);
  EXPECT_TRUE(ViewManager::I()->PopupRevive->activeSelf());
  EXPECT_FALSE(o.decided) << "the popup holds the fight while it counts down";
  // Eleven seconds outlast the popup's countdown. With no answer given, its end must count as a
  // refusal, decide the fight and hide the popup.
  engine.RunFrames(60 * 11);
  EXPECT_TRUE(o.decided);
  EXPECT_FALSE(o.playerWin);
  EXPECT_FALSE(ViewManager::I()->PopupRevive->activeSelf());
}

TEST_F(HudBattleTest, StoryFightGoesToTheResultPopupOrAnOfferByLevel) {
  struct Case { int level; bool offerLevel; };
  // Level 1 is no offer level and level 3 is one. Both fights run in the same engine, so the
  // second also shows that a new battle starts properly after a finished story fight.
  for (const Case c : {Case{1, false}, Case{3, true}}) {
    GameManager::I()->levelSelected = c.level;
    gm->gameMode = GameMode::VERSUS;
    StartBattle();
    ASSERT_TRUE(Fighting());
    npc()->SetHP(0);
    engine.RunFrames(60 * 7);
    const std::string choice = gui()->lastStoryChoice();
    // The popup pointer may still be null when the result has not been shown yet, which counts as
    // not shown.
    auto winShown = [] { return ViewManager::I()->PopupWin && ViewManager::I()->PopupWin->activeInHierarchy(); };
    if (c.offerLevel) {
      // Either offer is accepted here, and the branches below follow the one that came up.
      ASSERT_TRUE(choice == "lucky_card" || choice == "free_spin") << choice;
      GameObject* offer = choice == "lucky_card" ? gui()->objLuckyCard : gui()->objFreeSpin;
      ASSERT_NE(offer, nullptr);
      EXPECT_TRUE(offer->activeSelf()) << "the offer shows before the result";
      EXPECT_FALSE(winShown()) << "the result waits for the offer";
      if (auto* lucky = offer->GetComponent<PopupLuckyCard>()) {
        // Gold and gems are read before the pick and their gains added together, so one check
        // serves both currencies: 50 coins and no gems, or no coins and 50 gems, both make 50.
        // Fragments are stored per hero and checked apart.
        const int coins = DataManager::I()->gold(), gems = DataManager::I()->diamond();
        LuckyCardItem* card = lucky->cardItems[0];
        card->OnOpenCard();  // the first pick is free
        engine.RunFrames(90);
        if (card->currency != CurrencyType::FRAGMENT)
          EXPECT_EQ(DataManager::I()->gold() - coins + DataManager::I()->diamond() - gems, card->value);
        else
          EXPECT_GE(DataManager::I()->GetFragment(card->IDHero), card->value);
        DialogManager::Hide(DialogManager::CurrentDialog());
        lucky->Close();
      } else {
        offer->GetComponent<PopupFreeSpin>()->OnBack();
      }
      engine.RunFrames(60);
      EXPECT_FALSE(offer->activeSelf());
    } else {
      EXPECT_EQ(choice, "win");
    }
    EXPECT_TRUE(winShown()) << "the result popup once any offer is closed";
    EXPECT_FALSE(engine.Service<FightOutcome>().finished) << "story fights have their own result flow";
  }
}

TEST_F(HudBattleTest, TallScreensInsetTheControlsFromTheNotch) {
  // About 2.17 to 1, against 1.78 to 1 for the size put back at the end. It is set before
  // StartBattle so that the HUD is laid out for the tall screen from the start.
  ThisPlatform::SetScreenSize(2340, 1080);
  StartBattle();
  engine.RunFrames(2);
  // The control area moves in by 50 on both sides. On the right an inset is negative, as the
  // offset is measured from the right edge.
  EXPECT_FLOAT_EQ(gui()->tfControl->offsetMin().x, 50);
  EXPECT_FLOAT_EQ(gui()->tfControl->offsetMax().x, -50);
  ASSERT_EQ(gui()->tfControlLeft.size(), 1u);
  EXPECT_FLOAT_EQ(gui()->tfControlLeft[0]->anchoredPosition.x, 50);
  EXPECT_FLOAT_EQ(gui()->tfControlRight[0]->anchoredPosition.x, -50);
  ThisPlatform::SetScreenSize(1280, 720);
}
