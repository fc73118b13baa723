// The revive popup from its real template over the simulated ad network: the
// countdown stops while a video plays, an unfinished video lets it run on, a
// gem revive without 100 gems does nothing, and the first showing's free revive.
#include <gtest/gtest.h>

#include <memory>

#include "../platform/TestEngine.h"
#include "battle_ui/PopupRevive.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/AssetErrors.h"
#include "platform/resources/ResourceStore.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"

using namespace ink;

namespace {

// Runs the popup without a battle around it. Start must come first in each test, as engine and
// popup are null until then.
struct Revive : ::testing::Test {
  std::unique_ptr<Engine> engine;
  PopupRevive* popup = nullptr;

  // Builds the engine first, then the save data and the ad service, and only then touches
  // AdsController, so that the simulated network is in place for it. The answer decides whether
  // videos are finished or skipped.
  void Start(ads::ForcedAnswer answer) {
    engine = std::make_unique<Engine>(test::TestConfig());
    AnalyticsManager::instance().Init("");
    DataManager::I()->Init();
    ads::SimulatedAdOptions o;
    o.forced = answer;
    o.latencySeconds = 0.2f;
    o.videoSeconds = 2;
    o.forcedCloseSeconds = 1;
    engine->SetService<ads::AdService>(std::make_shared<ads::SimulatedAdNetwork>(*engine, o));
    AdsController::Instance();
    AssetErrors errors;
    GameObject* go = ContentResources(*engine).Instantiate(*engine, "UI/PopupRevive", nullptr, errors);
    ASSERT_NE(go, nullptr) << errors.Join();
    popup = go->GetComponent<PopupRevive>();
    ASSERT_NE(popup, nullptr);
  }
  // Converts to frames at 60 per second. Adding 0.5 before the cast rounds to the nearest frame,
  // so a product slightly under 150 does not lose one.
  void Seconds(float s) { engine->RunFrames(static_cast<int64_t>(s * 60 + 0.5f)); }
};

}  // namespace

TEST_F(Revive, TheCountdownStopsWhileAVideoPlays) {
  Start(ads::ForcedAnswer::Finished);
  popup->OnShow();
  Seconds(1);
  // The video takes 2 s, so a countdown that kept running would time out after 0.5 s and the
  // outcome would not be the video.
  popup->timer = 0.5f;  // the video outlasts what is left of the countdown
  popup->OnReviveVideo();
  Seconds(4);
  EXPECT_STREQ(popup->outcome(), "video");
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(Revive, AnUnfinishedVideoLetsTheCountdownRunOn) {
  Start(ads::ForcedAnswer::Skipped);
  popup->OnShow();
  Seconds(1);
  popup->OnReviveVideo();
  // Longer than the 1 s after which the skipped video closes, so the popup is back to counting
  // when it is checked.
  Seconds(2.5f);
  EXPECT_STREQ(popup->outcome(), "") << "nothing granted for a skipped video";
  EXPECT_FALSE(popup->isPause);
  Seconds(10);
  EXPECT_STREQ(popup->outcome(), "timed out");
}

TEST_F(Revive, AGemReviveNeedsAHundredGems) {
  Start(ads::ForcedAnswer::Finished);
  DataManager::I()->AddDiamond(99, "test");
  popup->OnShow();
  Seconds(0.5f);
  const float before = popup->timer;
  popup->OnReviveGem();
  Seconds(0.5f);
  EXPECT_STREQ(popup->outcome(), "");
  EXPECT_LT(popup->timer, before) << "the countdown keeps running";
  EXPECT_EQ(DataManager::I()->diamond(), 99);
  // 99 + 51 = 150, and the price of 100 leaves 50, which shows that it was taken once and that the
  // refused attempt cost nothing.
  DataManager::I()->AddDiamond(51, "test");
  popup->OnReviveGem();
  EXPECT_STREQ(popup->outcome(), "gems");
  EXPECT_EQ(DataManager::I()->diamond(), 50);
}

TEST_F(Revive, OnlyTheFirstShowingOffersTheFreeRevive) {
  Start(ads::ForcedAnswer::Finished);
  popup->OnShow();
  EXPECT_TRUE(popup->objTutorial->activeSelf());
  EXPECT_FALSE(popup->objNormal->activeSelf());
  // The key is stored on showing, before the free revive is taken, so the offer counts as used
  // even if the player does not accept it.
  EXPECT_EQ(Settings(*engine).GetInt(PopupRevive::kTutorialKey, 0), 1);
  popup->OnFree();
  EXPECT_STREQ(popup->outcome(), "free");
  popup->OnShow();
  EXPECT_FALSE(popup->objTutorial->activeSelf());
  EXPECT_TRUE(popup->objNormal->activeSelf());
  // The button is checked at 2 s and again at 3.5 s, on either side of its three-second delay.
  Seconds(2);
  EXPECT_FALSE(popup->btnNoThank->gameObject()->activeSelf()) << "no thanks waits three seconds";
  Seconds(1.5f);
  EXPECT_TRUE(popup->btnNoThank->gameObject()->activeSelf());
  popup->OnNoThank();
  EXPECT_STREQ(popup->outcome(), "declined");
}
