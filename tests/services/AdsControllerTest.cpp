// The advert controller over the simulated network, with its real overlay
// templates: who gets paid, interstitial pacing, the time scale around an
// advert, the retry limit, and the overlay's close button, keys and lifetime.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../platform/TestEngine.h"
#include "../platform/UiTestSupport.h"
#include "data/ConfigRecords.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Controls.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"

using namespace ink;
using ads::AdKind;
using ads::ForcedAnswer;

namespace {

// One run with the simulated network answering as told.
struct AdsRig {
  Engine engine{test::TestConfig()};
  std::shared_ptr<ads::SimulatedAdNetwork> net;
  AdsController* ads = nullptr;

  explicit AdsRig(ForcedAnswer forced, float latency = 0.2f, bool withService = true) {
    AnalyticsManager::instance().Init("");
    DataManager::I()->Init();
    if (withService) {
      ads::SimulatedAdOptions o;
      o.forced = forced;
      o.latencySeconds = latency;
      o.videoSeconds = 2;
      o.forcedCloseSeconds = 1;
      o.seed = 7;
      net = std::make_shared<ads::SimulatedAdNetwork>(engine, o);
      engine.SetService<ads::AdService>(net);
    }
    ads = AdsController::Instance();
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int64_t>(s * 60 + 0.5f)); }
  ads::AdOverlay* overlay() const { return net ? net->overlay() : nullptr; }
  bool fullScreen() const { return overlay() && overlay()->fullScreenShown(); }
  int events(const std::string& name) const {
    int n = 0;
    for (auto& e : AnalyticsManager::instance().recent()) n += e.name == name;
    return n;
  }
  int videoTasks() { return DataManager::I()->GetDailyMission(static_cast<int>(DailyMissionType::VIDEOADS)).number; }
};

// What a caller saw: the answer, how often, and what it paid.
struct Answer {
  std::optional<ShowResult> result;
  int calls = 0;
  int paid = 0;
  AdsController::Callback Pay(int coins) {
    return [this, coins](ShowResult r) {
      result = r;
      ++calls;
      if (r == ShowResult::Finished) paid += coins;  // the caller pays, and only for a finished video
    };
  }
};

// Sets normal speed late in every frame, as a careless screen might.
struct SpeedAsker : Component {
  void LateUpdate() override { engine().time().timeScale = 1; }
};

Vector2 CenterOf(ui::Button* b) { return ui::RectTransform::Of(b->gameObject())->canvasRect().Center(); }

}  // namespace

TEST(AdsController, OnlyAFinishedVideoPaysAndCountsTheVideo) {
  struct Case {
    ForcedAnswer forced;
    ShowResult expected;
    int paid;
  } cases[] = {
      {ForcedAnswer::Finished, ShowResult::Finished, 50},
      {ForcedAnswer::Skipped, ShowResult::Skipped, 0},
      {ForcedAnswer::Failed, ShowResult::Failed, 0},
  };
  for (const Case& c : cases) {
    AdsRig rig(c.forced);
    rig.Seconds(0.5f);  // the preload has answered
    Answer a;
    rig.ads->ShowRewardedVideoAd("Casino", a.Pay(50));
    rig.Seconds(4);
    ASSERT_TRUE(a.result.has_value()) << static_cast<int>(c.forced);
    EXPECT_EQ(*a.result, c.expected);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.paid, c.paid);
    const int counted = c.expected == ShowResult::Finished ? 1 : 0;
    EXPECT_EQ(DataManager::I()->totalAdsWatched(), counted);
    EXPECT_EQ(rig.videoTasks(), counted);
    EXPECT_EQ(rig.ads->videosFinished(), counted);
    EXPECT_EQ(rig.events("videoAds"), 1);  // every request is reported, answered or not
    EXPECT_FALSE(rig.fullScreen());
  }
}

TEST(AdsController, ThePlayerClosingTheVideoEarlyGetsNothingWatchingToTheEndPays) {
  AdsRig rig(ForcedAnswer::None);
  rig.Seconds(0.5f);
  Answer early;
  rig.ads->ShowRewardedVideoAd("PopupFreeSpin", early.Pay(1));
  rig.Seconds(0.5f);
  ASSERT_TRUE(rig.fullScreen());
  ui::Button* close = rig.overlay()->closeButton();
  ASSERT_NE(close, nullptr);
  test::Click(rig.engine, CenterOf(close));  // a real pointer click on the close button
  rig.Seconds(0.3f);
  EXPECT_EQ(early.result, ShowResult::Skipped);
  EXPECT_EQ(early.paid, 0);

  rig.Seconds(1);  // the next video has loaded
  Answer full;
  rig.ads->ShowRewardedVideoAd("PopupFreeSpin", full.Pay(1));
  rig.Seconds(1);
  EXPECT_GT(rig.overlay()->timeLeft(), 0);
  rig.Seconds(1.2f);  // past the two-second countdown: the reward is earned, the video waits for the player
  EXPECT_TRUE(rig.overlay()->rewardEarned());
  EXPECT_FALSE(full.result.has_value());
  test::StepWith(rig.engine, {test::Key(input::EventType::KeyDown, "return")});
  rig.Seconds(0.3f);
  EXPECT_EQ(full.result, ShowResult::Finished);
  EXPECT_EQ(full.paid, 1);
  EXPECT_EQ(DataManager::I()->totalAdsWatched(), 1);
}

TEST(AdsController, NothingLoadedAnswersFailedAndStartsALoadThenTheNextPressShows) {
  AdsRig rig(ForcedAnswer::None, 0.5f);
  Answer first;
  rig.ads->ShowRewardedVideoAd("IAPCoin", first.Pay(10));  // the preload is still on its way
  EXPECT_EQ(first.result, ShowResult::Failed);
  EXPECT_FALSE(rig.fullScreen());
  rig.Seconds(1);
  EXPECT_TRUE(rig.ads->IsRewardedAdsLoaded());
  Answer second;
  rig.ads->ShowRewardedVideoAd("IAPCoin", second.Pay(10));
  rig.Seconds(0.1f);
  EXPECT_TRUE(rig.fullScreen());
  EXPECT_FALSE(second.result.has_value());
}

TEST(AdsController, InterstitialsWaitForTheFirstLevelAndThePacing) {
  AdsRig rig(ForcedAnswer::Finished);
  rig.Seconds(0.5f);
  Answer newcomer;
  rig.ads->ShowInterstitialAd(newcomer.Pay(0));  // total story level 0: never
  EXPECT_EQ(newcomer.result, ShowResult::Failed);
  EXPECT_FALSE(rig.fullScreen());

  DataManager::I()->SetLevelCurrent(2);
  Answer shown;
  rig.ads->ShowInterstitialAd(shown.Pay(0));
  rig.Seconds(0.1f);
  EXPECT_TRUE(rig.fullScreen());
  rig.Seconds(1.5f);
  EXPECT_EQ(shown.result, ShowResult::Finished);
  EXPECT_EQ(rig.events("show_inter"), 1);

  rig.Seconds(30);  // loaded again long since, but only 30 of the 45 seconds have passed
  ASSERT_TRUE(rig.ads->IsInitInterstitial());
  Answer tooSoon;
  rig.ads->ShowInterstitialAd(tooSoon.Pay(0));
  EXPECT_EQ(tooSoon.result, ShowResult::Failed);  // and the caller's flow goes on
  EXPECT_EQ(tooSoon.calls, 1);
  rig.Seconds(0.2f);
  EXPECT_FALSE(rig.fullScreen());
  EXPECT_EQ(rig.events("show_inter"), 1);

  rig.Seconds(16);
  Answer later;
  rig.ads->ShowInterstitialAd(later.Pay(0));
  rig.Seconds(0.1f);
  EXPECT_TRUE(rig.fullScreen());
}

TEST(AdsController, TheTimeScaleIsHeldAtZeroAndThenRestoredToWhatItWas) {
  for (float before : {1.0f, 0.3f, 0.0f}) {
    for (bool video : {true, false}) {
      AdsRig rig(ForcedAnswer::Finished);
      DataManager::I()->SetLevelCurrent(1);
      rig.Seconds(0.5f);
      rig.engine.time().timeScale = before;
      Answer a;
      if (video) rig.ads->ShowRewardedVideoAd("X2_Win", a.Pay(1));
      else rig.ads->ShowInterstitialAd(a.Pay(0));
      EXPECT_EQ(rig.engine.time().timeScale, 0.0f);
      // Something asks for normal speed every frame while the advert shows: game time still stands.
      GameObject* asker = rig.engine.CreateObject("SpeedAsker");
      asker->AddComponent<SpeedAsker>();
      rig.engine.Step();
      const double gameTime = rig.engine.time().time;
      rig.engine.RunFrames(20);
      EXPECT_EQ(rig.engine.time().time, gameTime) << before;
      rig.engine.DestroyImmediate(asker);
      rig.Seconds(4);
      ASSERT_TRUE(a.result.has_value());
      EXPECT_EQ(*a.result, ShowResult::Finished);
      EXPECT_EQ(rig.engine.time().timeScale, before) << (video ? "video " : "interstitial ") << before;
    }
  }
}

TEST(AdsController, AfterThreeFailedLoadsNoneUntilThePlayerAsksAgain) {
  AdsRig rig(ForcedAnswer::Failed, 0.1f);
  rig.Seconds(2);
  EXPECT_EQ(rig.net->loadsRequested(AdKind::Rewarded), 3);
  EXPECT_EQ(rig.net->loadsRequested(AdKind::Interstitial), 3);
  rig.Seconds(10);
  EXPECT_EQ(rig.net->loadsRequested(AdKind::Rewarded), 3);

  Answer a;
  rig.ads->ShowRewardedVideoAd("TabChestCommon", a.Pay(1));
  EXPECT_EQ(a.result, ShowResult::Failed);
  rig.Seconds(2);
  EXPECT_EQ(rig.net->loadsRequested(AdKind::Rewarded), 6);
  rig.Seconds(10);
  EXPECT_EQ(rig.net->loadsRequested(AdKind::Rewarded), 6);
  EXPECT_EQ(rig.net->loadsRequested(AdKind::Interstitial), 3);  // the video request reset only its own kind
}

TEST(AdsController, WithoutAServiceEveryRequestFinishesAtOnceAndNothingShows) {
  AdsRig rig(ForcedAnswer::None, 0, /*withService=*/false);
  EXPECT_FALSE(rig.ads->hasService());
  Answer video, inter;
  rig.ads->ShowRewardedVideoAd("Casino", video.Pay(5));
  rig.ads->ShowInterstitialAd(inter.Pay(0));
  EXPECT_EQ(video.result, ShowResult::Finished);
  EXPECT_EQ(video.paid, 5);
  EXPECT_EQ(inter.result, ShowResult::Finished);
  EXPECT_EQ(rig.engine.time().timeScale, 1.0f);
  EXPECT_EQ(rig.engine.Find("[@AdOverlay]"), nullptr);
}

namespace {
// Reads the back key in its Update, as a view does.
struct BackReader : Component {
  int seen = 0;
  void Update() override { seen += input::Controls::Of(engine()).GetBackDown() ? 1 : 0; }
};
}  // namespace

TEST(AdsController, TheBackKeyClosesTheAdvertAndGoesNoFurther) {
  AdsRig rig(ForcedAnswer::None);
  DataManager::I()->SetLevelCurrent(1);
  rig.Seconds(0.5f);
  auto* reader = rig.engine.CreateObject("BackReader")->AddComponent<BackReader>();
  Answer a;
  rig.ads->ShowInterstitialAd(a.Pay(0));
  rig.Seconds(0.5f);
  ASSERT_TRUE(rig.fullScreen());
  input::Event back;
  back.type = input::EventType::Back;
  test::StepWith(rig.engine, {back});
  EXPECT_FALSE(rig.fullScreen());
  EXPECT_EQ(reader->seen, 0);
  rig.Seconds(0.3f);
  EXPECT_EQ(a.result, ShowResult::Finished);
  test::StepWith(rig.engine, {back});  // with no advert up the screen gets its back key again
  EXPECT_EQ(reader->seen, 1);
}

TEST(AdsController, AnAdvertOutlivesASceneChange) {
  AdsRig rig(ForcedAnswer::None);
  rig.engine.RegisterScene(1, "next", [](Engine&, Scene&) {});
  rig.Seconds(0.5f);
  Answer a;
  rig.ads->ShowRewardedVideoAd("PopupRevive", a.Pay(1));
  rig.engine.LoadSceneNow(1);
  rig.Seconds(2.5f);
  ASSERT_TRUE(rig.fullScreen());
  EXPECT_TRUE(rig.overlay()->rewardEarned());
  rig.overlay()->closeButton()->Click();
  rig.Seconds(0.3f);
  EXPECT_EQ(a.result, ShowResult::Finished);
  EXPECT_EQ(AdsController::Instance(), rig.ads);  // the same controller across the load
}

TEST(AdsController, BannerShowsAfterItsLoadAndAnInterstitialHidesIt) {
  AdsRig rig(ForcedAnswer::Finished);
  rig.ads->userConsent = false;
  rig.ads->ShowBanerAd();  // not loaded yet: it asks for one and shows it once loaded
  rig.Seconds(0.5f);
  ASSERT_NE(rig.overlay(), nullptr);
  EXPECT_TRUE(rig.overlay()->bannerShown());
  EXPECT_TRUE(rig.net->lastRequestNonPersonalised(AdKind::Banner));
  DataManager::I()->SetLevelCurrent(1);
  Answer a;
  rig.ads->ShowInterstitialAd(a.Pay(0));
  EXPECT_FALSE(rig.overlay()->bannerShown());
  rig.Seconds(2);
  EXPECT_EQ(a.result, ShowResult::Finished);
}
