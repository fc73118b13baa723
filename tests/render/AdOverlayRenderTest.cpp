// The simulated adverts as a player sees them, drawn through the SDL backend
// over a screen of the game: the rewarded video with its countdown and close
// button, the interstitial, and the banner strip.
#include <gtest/gtest.h>

#include <memory>

#include "../platform/TestEngine.h"
#include "RenderOut.h"
#include "data/save/DataManager.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"

using namespace ink;

namespace {

struct Shot {
  std::unique_ptr<sdl::SdlOffscreen> off;
  Color At(Vector2 ui) {  // UI units (origin bottom-left) on a 1280x720 target
    return off->PixelAt(static_cast<int>(ui.x), static_cast<int>(720 - ui.y));
  }
};

Shot Render(Engine& e, const std::string& name) {
  Shot s;
  std::string error;
  s.off = sdl::SdlOffscreen::Create(1280, 720, &error);
  EXPECT_NE(s.off, nullptr) << error;
  if (!s.off) return s;
  s.off->BeginFrame();
  e.Service<gfx::RenderSystem>().Render(s.off->canvas());
  s.off->canvas().Flush();
  EXPECT_TRUE(s.off->SavePng(test::RenderOutDir() + "/" + name, &error)) << error;
  return s;
}

bool Reddish(Color c) { return c.r > 0.55f && c.g < 0.45f && c.b < 0.5f; }

}  // namespace

TEST(AdOverlayRender, VideoInterstitialAndBannerCoverTheGameAndShowTheirCloseButtons) {
  Engine e(test::TestConfig());
  AnalyticsManager::instance().Init("");
  DataManager::I()->Init();
  DataManager::I()->SetLevelCurrent(1);
  ads::SimulatedAdOptions o;
  o.latencySeconds = 0;
  auto net = std::make_shared<ads::SimulatedAdNetwork>(e, o);
  e.SetService<ads::AdService>(net);
  AssetErrors errors;
  ASSERT_NE(e.Service<ResourceStore>().Instantiate(e, "UI/UIKitDemo", nullptr, errors), nullptr) << errors.Join();
  AdsController* ads = AdsController::Instance();
  e.RunFrames(5);

  ShowResult got = ShowResult::Failed;
  ads->ShowRewardedVideoAd("Casino", [&](ShowResult r) { got = r; });
  e.RunFrames(90);  // 1.5 s into the five-second countdown; the walk-in is over
  ASSERT_TRUE(net->overlay() && net->overlay()->fullScreenShown());
  Shot video = Render(e, "ad_rewarded_video.png");
  ASSERT_TRUE(video.off);
  Rect close = ui::RectTransform::Of(net->overlay()->closeButton()->gameObject())->canvasRect();
  EXPECT_TRUE(Reddish(video.At(close.Center() + Vector2{0, close.h * 0.3f})));
  Color corner = video.At({40, 40});  // the game behind is dimmed almost to black
  EXPECT_LT(corner.r + corner.g + corner.b, 0.25f);
  video.off.reset();  // one SDL video user at a time
  net->overlay()->Close();
  e.RunFrames(10);
  EXPECT_EQ(got, ShowResult::Skipped);

  e.RunFrames(10);
  ads->ShowInterstitialAd(nullptr);
  e.RunFrames(30);
  ASSERT_TRUE(net->overlay()->fullScreenShown());
  Shot inter = Render(e, "ad_interstitial.png");
  ASSERT_TRUE(inter.off);
  close = ui::RectTransform::Of(net->overlay()->closeButton()->gameObject())->canvasRect();
  EXPECT_TRUE(Reddish(inter.At(close.Center() + Vector2{0, close.h * 0.3f})));
  inter.off.reset();
  net->overlay()->Close();
  e.RunFrames(10);

  ads->ShowBanerAd();
  e.RunFrames(5);
  ASSERT_TRUE(net->overlay()->bannerShown());
  Shot banner = Render(e, "ad_banner.png");
  ASSERT_TRUE(banner.off);
  Color strip = banner.At({900, 720 - 40});  // the strip's dark panel at the top, right of its text
  EXPECT_LT(strip.b, 0.3f);
  EXPECT_GT(strip.a, 0.9f);
}
