// The offers after a story fight, drawn offscreen: the lucky cards with the
// free pick opened, and the free spin's wheel of hero cards. Written to
// render-out/ for a look, and checked where their parts are drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "../services/ClockTestSupport.h"
#include "RenderOut.h"
#include "battle/GameManager.h"
#include "data/ConfigDataManager.h"
#include "data/save/DataManager.h"
#include "economy/PopupFreeSpin.h"
#include "economy/PopupLuckyCard.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UiFind.h"
#include "ui/DialogManager.h"

using namespace ink;

namespace {

// Takes UI units with the origin at the bottom left and flips y for the image, whose rows count
// from the top: (100, 700) reads pixel (100, 20). There is no scaling, so it holds only for a
// 1280x720 canvas.
Color At(sdl::SdlOffscreen& off, Vector2 ui) {
  return off.PixelAt(static_cast<int>(ui.x), static_cast<int>(720 - ui.y));
}

struct OfferScreens : ::testing::Test {
  test::ClockedEngine e;
  std::unique_ptr<sdl::SdlOffscreen> off;
  GameObject* canvas = nullptr;
  void SetUp() override {
    ASSERT_TRUE(ConfigDataManager::I()->Init());
    e.StartClock();
    DataManager::I()->Init();
    GameManager::I()->Init(nullptr);
    canvas = e.engine.CreateObject("Canvas");
    canvas->AddComponent<ui::UICanvas>();
    e.engine.RunFrames(3);
    std::string err;
    // At this size one UI unit is one pixel, which At relies on.
    off = sdl::SdlOffscreen::Create(1280, 720, &err);
    ASSERT_TRUE(off) << err;
  }
  // The config data is static and outlives the fixture, so it is cleared here; gtest calls this
  // even when an assertion in SetUp fails.
  void TearDown() override { ConfigDataManager::Clear(); }
  // Returns null after recording a failure, since ASSERT macros can't be used in a function that
  // returns a value; callers must check before using the result.
  GameObject* Make(const char* path) {
    AssetErrors errors;
    GameObject* go = sprites::ContentStore(e.engine).Instantiate(e.engine, path, canvas->transform(), errors);
    EXPECT_NE(go, nullptr) << errors.Join();
    if (go) go->SetActive(true);
    return go;
  }
  // Steps the engine first, then renders one frame, which later At calls sample. A failed save
  // ends only this method, not the test.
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

TEST_F(OfferScreens, LuckyCardsWithTheFreePickOpened) {
  GameObject* go = Make("UI/PopupLuckyCard");
  ASSERT_NE(go, nullptr);
  auto* lucky = go->GetComponent<PopupLuckyCard>();
  lucky->cardItems[1]->OnOpenCard();
  // A dialog left open by the pick could cover the cards in the picture.
  if (DialogManager::Exists() && DialogManager::CurrentDialog()) DialogManager::Hide(DialogManager::CurrentDialog());
  Draw("lucky_cards.png", 20);
  // Sampled inside each card, clear of its picture: the opened card's face differs from a closed one's.
  const Vector2 inset{-90, 120};
  // Both cards are sampled at the same offset, 90 left of and 120 above the centre, so the colours
  // compare like with like.
  const Color open = At(*off, CentreOf(lucky->cardItems[1]->gameObject()) + inset);
  const Color closed = At(*off, CentreOf(lucky->cardItems[0]->gameObject()) + inset);
  // The channel differences are summed: 0.06 in each gives 0.18 and passes.
  EXPECT_GT(std::abs(open.r - closed.r) + std::abs(open.g - closed.g) + std::abs(open.b - closed.b), 0.15f);
  EXPECT_TRUE(lucky->cardItems[0]->btnVideoAds->gameObject()->activeInHierarchy()) << "the others wait for a video";
}

TEST_F(OfferScreens, FreeSpinWheelOfHeroCards) {
  GameObject* go = Make("UI/PopupFreeSpin");
  ASSERT_NE(go, nullptr);
  Draw("free_spin.png", 30);
  const Color pointer = At(*off, CentreOf(ui_find::Node(go, "Pointer")) + Vector2{0, 10});
  // White or grey has equal channels and would fail.
  EXPECT_GT(pointer.r, pointer.b + 0.2f) << "the red pointer over the wheel";
}

}  // namespace
