// Natural breaks of a real fight ask for an interstitial: leaving the pause
// screen shows one to a player past the first level, the fight stays frozen
// under it, and play goes on once it has closed.
#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "battle_ui/InGameGUI.h"
#include "battle_ui/PauseView.h"
#include "data/save/DataManager.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"
#include "ui/ViewManager.h"

namespace ink::test {
namespace {

// Runs a real battle against a simulated ad network. Every advert request is answered as finished
// with no latency, and the advert closes by itself after a second, so a test only has to step
// frames to see one come and go.
class InterstitialBreaksTest : public BattleTest {
 public:
  std::shared_ptr<ads::SimulatedAdNetwork> net;
  void SetUp() override {
    AnalyticsManager::instance().Init("");
    DataManager::I()->Init();
    ads::SimulatedAdOptions o;
    o.forced = ads::ForcedAnswer::Finished;
    o.latencySeconds = 0;
    o.forcedCloseSeconds = 1;
    net = std::make_shared<ads::SimulatedAdNetwork>(engine, o);
    engine.SetService<ads::AdService>(net);
    // The result is dropped because the call is made for its effect. It comes after the ad service
    // is registered, so the simulated network is already in place by then.
    AdsController::Instance();
  }
  bool AdShown() const { return net->overlay() && net->overlay()->fullScreenShown(); }
  void PauseAndResume() {
    InGameGUI::I()->OnPause();
    // Gives the pause screen time to become the current view. The cast below yields null if
    // another view is still there.
    engine.RunFrames(10);
    auto* pause = dynamic_cast<PauseView*>(ViewManager::I()->currentView);
    // A fatal assertion in a helper leaves only the helper, so the calling test still runs its own
    // checks after this one fails.
    ASSERT_NE(pause, nullptr);
    pause->transform()->Find("Content/BtnResume")->gameObject()->GetComponent<ui::Button>()->Click();
  }
};

}  // namespace

TEST_F(InterstitialBreaksTest, ResumingFromPauseShowsOneThenTheFightGoesOn) {
  // The next test leaves this call out and gets no advert.
  DataManager::I()->SetLevelCurrent(1);
  StartBattle();
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 600));
  PauseAndResume();
  EXPECT_TRUE(AdShown());
  const float clock = battle->fightTime;
  // Half a second at 60 frames a second, so the one-second advert is still up. The 60 frames that
  // follow bring it to 1.5 seconds, past its close.
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  EXPECT_FLOAT_EQ(battle->fightTime, clock);
  engine.RunFrames(60);
  EXPECT_FALSE(AdShown());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_FALSE(battle->pause);
  engine.RunFrames(60);
  EXPECT_GT(battle->fightTime, clock + 0.5f);
}

TEST_F(InterstitialBreaksTest, ANewPlayerResumesWithoutOne) {
  StartBattle();
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 600));
  PauseAndResume();
  engine.Step();
  EXPECT_FALSE(AdShown());
  EXPECT_FALSE(battle->pause);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

}  // namespace ink::test
