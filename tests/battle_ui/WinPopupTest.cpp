// The win popup and the hero-card reveal from their real templates, with the
// real tables, over the simulated ad network: what a win of level 7 of
// chapter 1 pays at once and after each multiplier, the multiplier used once
// only, the stars it records, and the card reveal with its video double.
#include <gtest/gtest.h>

#include <memory>

#include "../platform/TestEngine.h"
#include "battle/GameManager.h"
#include "battle_ui/FightOutcome.h"
#include "battle_ui/PopupWin.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "meta/PopupShowCardHero.h"
#include "platform/core/GameObject.h"
#include "platform/resources/AssetErrors.h"
#include "platform/resources/ResourceStore.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"

using namespace ink;

namespace {

// Builds a complete engine with tables, save data, adverts and a fight result, then creates the
// popup without showing it. A test can therefore still change the win count or the completed
// levels before Show pays out.
struct WinPopup : ::testing::Test {
  std::unique_ptr<Engine> engine;
  PopupWin* popup = nullptr;
  DataManager* dm = nullptr;

  void SetUp() override {
    // SetUp also runs inside a test, once per case. The popup belongs to the old engine, so its
    // pointer is dropped first, and that engine is destroyed before the new one is made.
    popup = nullptr;
    engine.reset();
    engine = std::make_unique<Engine>(test::TestConfig());
    AnalyticsManager::instance().Init("");
    ASSERT_TRUE(ConfigDataManager::I()->Init());
    dm = DataManager::I();
    dm->Init();
    ads::SimulatedAdOptions o;
    // Videos are answered as watched to the end. With 0.1 s of latency and a 1 s video, the tests'
    // waits of one second for loading and three for playing are long enough.
    o.forced = ads::ForcedAnswer::Finished;
    o.latencySeconds = 0.1f;
    o.videoSeconds = 1;
    o.forcedCloseSeconds = 0.5f;
    engine->SetService<ads::AdService>(std::make_shared<ads::SimulatedAdNetwork>(*engine, o));
    AdsController::Instance();
    GameManager* gm = GameManager::I();
    gm->SetDif(0);
    // Both selections count from zero, so 6 and 0 mean level 7 of chapter 1.
    gm->levelSelected = 6;
    gm->mapSelected = 0;
    FightOutcome& f = engine->Service<FightOutcome>();
    f.fightTime = 200;  // too slow for star 1
    f.playerHp = 150;
    f.playerMaxHp = 200;
    AssetErrors errors;
    GameObject* go = ContentResources(*engine).Instantiate(*engine, "UI/PopupWin", nullptr, errors);
    ASSERT_NE(go, nullptr) << errors.Join();
    popup = go->GetComponent<PopupWin>();
    ASSERT_NE(popup, nullptr);
  }
  void TearDown() override { ConfigDataManager::Clear(); }
  // Runs the engine at 60 frames a second. The added half rounds to the nearest frame where the
  // cast alone would cut down: 3 s gives 180.5 and so 180 frames.
  void Seconds(float s) { engine->RunFrames(static_cast<int64_t>(s * 60 + 0.5f)); }
  // Adds up the fragments of heroes 0 to 10, so the total holds whichever hero the cards went to.
  int Cards() {
    int n = 0;
    for (int h = 0; h < 11; ++h) n += dm->GetFragment(h);
    return n;
  }
};

}  // namespace

TEST_F(WinPopup, AFirstWinPaysAtOnceAndRecordsItsStarsThenTheMultiplierPaysOnce) {
  struct Case {
    int winsBefore;
    const char* button;
    int coins, gems, cards;  // in all, after the multiplier and the card reveal
  };
  // The win itself pays 760 coins, 10 gems and 2 cards. X2 makes that 1520, 20 and 4 in all, and
  // X3, offered after two earlier wins, makes it 2280, 30 and 6.
  for (const Case c : {Case{0, "X2", 1520, 20, 4}, Case{2, "X3", 2280, 30, 6}}) {
    SCOPED_TRACE(c.button);
    // The expected sums are absolute, so each case needs a new engine and save. TearDown at the
    // end of the loop clears the tables before the next case loads them.
    SetUp();
    engine->Service<PopupWin::WinCount>().countWin = c.winsBefore;
    popup->Show();
    EXPECT_EQ(popup->multiplier(), c.button);
    EXPECT_EQ(dm->gold(), 760) << "level 7 of chapter 1: 10 x 6 + 700";
    EXPECT_EQ(dm->diamond(), 10);
    EXPECT_EQ(popup->valueHero, 2);
    EXPECT_EQ(popup->isStars, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(dm->GetStarLevel(6, 0, 0, 2), 1) << "stored with the win, not when the popup closes";
    EXPECT_EQ(dm->GetStarLevel(6, 0, 0, 1), 0);
    EXPECT_TRUE(dm->GetCompletedLevel(6, 0, 0));
    Seconds(1);  // the advert loads
    popup->OnX2();
    popup->OnX2();  // a second press while the video plays
    Seconds(3);
    popup->OnX2();  // and one after it
    Seconds(3);
    EXPECT_TRUE(popup->multiplierUsed());
    EXPECT_EQ(dm->gold(), c.coins);
    EXPECT_EQ(dm->diamond(), c.gems);
    EXPECT_EQ(Cards(), c.cards) << "the cards are paid once, by the reveal";
    EXPECT_EQ(engine->Service<PopupWin::WinCount>().countWin, 0) << "a used multiplier starts the count again";
    TearDown();
  }
}

TEST_F(WinPopup, ARepeatWinPaysATenthAndOffersX10) {
  // The level is marked as completed before Show, which is what turns this into a repeat win: 760
  // / 10 = 76 coins. X10 then brings the total to 760, while no gems or cards are paid.
  dm->SetCompletedLevel(6, 0, 0);
  popup->Show();
  EXPECT_EQ(popup->multiplier(), "X10");
  EXPECT_EQ(dm->gold(), 76);
  EXPECT_EQ(dm->diamond(), 0);
  EXPECT_EQ(popup->valueHero, 0);
  Seconds(1);  // the advert loads
  popup->OnX2();
  Seconds(3);
  EXPECT_EQ(dm->gold(), 760);
  EXPECT_EQ(Cards(), 0);
}

TEST_F(WinPopup, TheCardRevealGrantsItsCardsAndAVideoDoublesThem) {
  AssetErrors errors;
  GameObject* go = ContentResources(*engine).Instantiate(*engine, "UI/PopupShowCardHero", nullptr, errors);
  ASSERT_NE(go, nullptr) << errors.Join();
  auto* card = go->GetComponent<PopupShowCardHero>();
  ASSERT_NE(card, nullptr);
  auto p = std::make_shared<PopupShowCardHeroParams>();
  p->ID = 3;
  p->value = 2;
  // Allows the video offer, whose button appears once the card has turned.
  p->isX2 = true;
  card->Setup(p);
  EXPECT_EQ(dm->GetFragment(3), 0) << "nothing before the card turns";
  EXPECT_FALSE(card->isReadyClose);
  // This second covers the turn of the card, which grants the cards and unlocks closing, and also
  // the loading of the advert.
  Seconds(1);
  EXPECT_EQ(dm->GetFragment(3), 2);
  EXPECT_TRUE(card->isReadyClose);
  EXPECT_TRUE(card->btnVideoX2->gameObject()->activeSelf());
  card->OnVideoX2();
  Seconds(3);
  // 2 from the turn and 2 from the video. The button is then hidden, so the offer is gone after
  // one use.
  EXPECT_EQ(dm->GetFragment(3), 4) << "a finished video grants the cards once more";
  EXPECT_EQ(card->granted(), 4);
  EXPECT_FALSE(card->btnVideoX2->gameObject()->activeSelf());
}
