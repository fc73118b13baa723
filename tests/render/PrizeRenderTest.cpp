// The shop's coin tab and the prize dialog, drawn offscreen: written to
// render-out/ for a look, and checked for their coin and buttons.
#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "../services/ClockTestSupport.h"
#include "RenderOut.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/PopupShop.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UiFind.h"
#include "ui/DialogManager.h"

using namespace ink;

namespace {

// Reference units (origin bottom-left) to offscreen pixels at 1280x720.
Color At(sdl::SdlOffscreen& off, Vector2 ui) {
  // The canvas is 1280x720, so one reference unit is one pixel and only y needs turning over: ui
  // (640, 100) reads pixel (640, 620). The casts drop fractions, and y must be above 0, since 0
  // would name row 720, one past the last.
  return off.PixelAt(static_cast<int>(ui.x), static_cast<int>(720 - ui.y));
}

// The blue limit matters as much as the other two: white (1, 1, 1) passes red and green and fails
// only there.
bool Gold(Color c) { return c.r > 0.8f && c.g > 0.5f && c.b < 0.45f; }

struct PrizeScreens : ::testing::Test {
  test::ClockedEngine e;
  std::unique_ptr<sdl::SdlOffscreen> off;
  void SetUp() override {
    e.StartClock();
    DataManager::I()->Init();
    GameObject* canvas = e.engine.CreateObject("Canvas");
    canvas->AddComponent<ui::UICanvas>();
    GameObject* dm = e.engine.CreateObject("DialogManager", canvas->transform());
    ui::RectTransform::Of(dm)->Stretch();
    dm->AddComponent<DialogManager>();
    e.engine.RunFrames(3);
    std::string err;
    off = sdl::SdlOffscreen::Create(1280, 720, &err);
    // A fatal failure in SetUp keeps gtest from running the test body, so Draw and the At calls
    // can use off unchecked.
    ASSERT_TRUE(off) << err;
  }
  // Runs the frames first and renders once after them, so At reads the picture of the latest Draw
  // until the next one replaces it.
  void Draw(const std::string& name, int frames) {
    e.engine.RunFrames(frames);
    off->BeginFrame();
    e.engine.Service<gfx::RenderSystem>().Render(off->canvas());
    off->canvas().Flush();
    std::string err;
    ASSERT_TRUE(off->SavePng(test::RenderOutDir() + "/" + name, &err)) << err;
  }
  Vector2 CentreOf(GameObject* go) { return ui::RectTransform::Of(go)->canvasRect().Center(); }
};

TEST_F(PrizeScreens, CoinTabAndPrize) {
  auto p = std::make_shared<PopupShopParams>();
  p->targetPanel = PopupShopParams::TypePopup::COINS;
  auto* shop = dynamic_cast<PopupShop*>(DialogManager::Show(DialogIndex::PopupShop, p));
  ASSERT_NE(shop, nullptr);
  Draw("shop_coins.png", 30);
  GameObject* icon = ui_find::Node(shop->panels[2], "Icon");
  // Reference y points up, so -50 samples 50 pixels below the icon's centre on the picture.
  EXPECT_TRUE(Gold(At(*off, CentreOf(icon) + Vector2{0, -50}))) << "the rim of the free offer's coin";
  ui::Button* free = ui_find::Get<ui::Button>(shop->panels[2], "btnFreeCoinVideo");
  const Color button = At(*off, CentreOf(free->gameObject()) + Vector2{-120, 0});
  EXPECT_GT(button.g, button.r) << "the offer's button is green while it can be collected";

  free->Click();
  // No frame runs between the click and this lookup, so the click itself must have made the prize
  // the current dialog.
  auto* prize = dynamic_cast<BuyGoldDialog*>(DialogManager::CurrentDialog());
  ASSERT_NE(prize, nullptr);
  Draw("prize_coins.png", 150);
  EXPECT_TRUE(Gold(At(*off, CentreOf(prize->imgMoney->gameObject()) + Vector2{0, -50}))) << "the prize's coin";
  EXPECT_TRUE(prize->btnExit->gameObject()->activeSelf());

  // Collected: the offer rests with its clock and countdown on a plain button.
  prize->btnExit->Click();
  Draw("shop_coins_resting.png", 5);
  EXPECT_TRUE(ui_find::Node(shop->panels[2], "objDongHo2")->activeSelf());
  // Same spot as the green sample above, so the two colours differ by the button's state and not
  // by position.
  const Color resting = At(*off, CentreOf(free->gameObject()) + Vector2{-120, 0});
  EXPECT_GT(resting.b, resting.g) << "the resting button is not the green one";
}

}  // namespace
