// Draws the UI kit demo screen (every widget, the on-screen controls and
// sprites) through the SDL backend and checks what lands on the pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/input/Controls.h"
#include "platform/input/TouchControls.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/resources/ResourceStore.h"
#include "services/GameControls.h"
#include "../platform/TestEngine.h"

using namespace ink;
namespace fs = std::filesystem;

namespace {

std::string OutDir() {
  fs::path dir = fs::path(INKSTRIKE_BINARY).parent_path() / "render-out";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

GameObject* Node(GameObject* root, const char* path) {
  Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// UI reference units -> pixel of a canvas with this viewport.
Vector2 ToPixel(Rect vp, Vector2 ui) {
  float s = vp.w / 1280.0f;
  return {vp.x + ui.x * s, vp.y + (720.0f - ui.y) * s};
}

bool Orange(Color c) { return c.r > 0.85f && c.g > 0.3f && c.g < 0.85f && c.b < 0.4f; }

}  // namespace

TEST(UiRender, DemoScreenInWindowAndOffscreen) {
  Engine e(test::TestConfig());
  auto& controls = input::Controls::Of(e);
  AssetErrors errors;
  GameObject* root = sprites::ContentStore(e).Instantiate(e, "UI/UIKitDemo", nullptr, errors);
  ASSERT_NE(root, nullptr) << errors.Join();
  auto* fight = Node(root, "Panel/FightButton")->GetComponent<ui::Button>();
  ASSERT_NE(fight, nullptr);
  int clicks = 0;
  fight->AddListener([&] { ++clicks; });
  e.Step();  // lays out
  Rect fightRect = ui::RectTransform::Of(fight->gameObject())->canvasRect();
  // A scripted click on the button, a held ATK, and the stick pushed right.
  controls.script().Click(e.time().frameCount + 3, fightRect.Center());
  controls.script().Hold(e.time().frameCount + 1, controls::ATK, 200);
  controls.script().SetAxis(e.time().frameCount + 1, input::AxisId::Horizontal, 1.0f, 200);

  sdl::WindowOptions wo;
  wo.title = "Inkstrike UI render test";
  std::string error;
  auto window = sdl::SdlWindow::Open(wo, &error);
  ASSERT_NE(window, nullptr) << error;
  auto& queue = e.Service<input::InputQueue>();
  auto& render = e.Service<gfx::RenderSystem>();
  const std::string shot = OutDir() + "/ui_demo.png";
  for (int i = 0; i < 40; ++i) {
    window->PumpEvents(queue);
    e.Step();
    window->BeginFrame();
    render.Render(window->canvas());
    window->EndFrame();
    if (i == 39) {
      ASSERT_TRUE(window->SaveScreenshot(shot, &error)) << error;
    }
    window->Present();
  }
  EXPECT_TRUE(fs::file_size(shot) > 10000);
  EXPECT_EQ(clicks, 1) << "the scripted click reaches the button's listener";
  EXPECT_TRUE(controls.GetButton("ATK"));
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), 1.0f);

  // An open dialog overlay takes the next click.
  Node(root, "Overlay")->SetActive(true);
  controls.script().Click(e.time().frameCount + 1, fightRect.Center());
  e.RunFrames(4);
  EXPECT_EQ(clicks, 1) << "a click under the overlay must not reach the button";
  Node(root, "Overlay")->SetActive(false);
  e.Step();

  // Pixel facts on a target taller than 16:9: letterbox bars top and bottom.
  window.reset();  // one SDL video user at a time
  fightRect = ui::RectTransform::Of(fight->gameObject())->canvasRect();  // after the panel's walk-in
  auto off = sdl::SdlOffscreen::Create(1600, 1000, &error);
  ASSERT_NE(off, nullptr) << error;
  off->BeginFrame();
  render.Render(off->canvas());
  off->canvas().Flush();
  ASSERT_TRUE(off->SavePng(OutDir() + "/ui_demo_offscreen.png", &error)) << error;
  Rect vp = off->canvas().viewport();
  ASSERT_NEAR(vp.h, 900, 1);
  ASSERT_NEAR(vp.y, 50, 1);

  // The FIGHT button is orange where its face is (left of the label).
  Vector2 face = ToPixel(vp, {fightRect.x + 30, fightRect.y + fightRect.h * 0.3f});
  Color c = off->PixelAt(static_cast<int>(face.x), static_cast<int>(face.y));
  EXPECT_TRUE(Orange(c)) << c.r << " " << c.g << " " << c.b;

  // The label's text puts near-white pixels inside the label's rect, none far outside it.
  auto* label = Node(root, "Panel/FightButton/Label")->GetComponent<ui::Text>();
  ASSERT_FALSE(label->lastLayout().empty());
  Rect lr = ui::RectTransform::Of(label->gameObject())->canvasRect();
  Vector2 p0 = ToPixel(vp, {lr.x, lr.y + lr.h}), p1 = ToPixel(vp, {lr.x + lr.w, lr.y});
  int white = 0;
  for (int y = static_cast<int>(p0.y); y < static_cast<int>(p1.y); ++y)
    for (int x = static_cast<int>(p0.x); x < static_cast<int>(p1.x); ++x) {
      Color px = off->PixelAt(x, y);
      if (px.r > 0.92f && px.g > 0.92f && px.b > 0.92f) ++white;
    }
  EXPECT_GT(white, 60) << "FIGHT label pixels";

  // Nothing is drawn in the letterbox bars.
  int lit = 0;
  for (int y = 0; y < off->height(); ++y) {
    if (y >= static_cast<int>(vp.y) && y < static_cast<int>(vp.y + vp.h)) continue;
    for (int x = 0; x < off->width(); x += 3) {
      Color px = off->PixelAt(x, y);
      if (px.r + px.g + px.b > 0.02f) ++lit;
    }
  }
  EXPECT_EQ(lit, 0);

  // The pressed ATK button (held by the script) is drawn larger than nothing:
  // its centre is lit by the icon.
  Rect atk = ui::RectTransform::Of(Node(root, "Controls/ControlRight/BtnAtk"))->canvasRect();
  Vector2 ac = ToPixel(vp, atk.Center());
  Color ap = off->PixelAt(static_cast<int>(ac.x), static_cast<int>(ac.y));
  EXPECT_GT(ap.r + ap.g + ap.b, 1.5f);
}

// Every sprite loads cleanly; a contact sheet of them goes to render-out/ for review.
TEST(UiRender, SpriteSheet) {
  Engine e(test::TestConfig());
  auto& lib = sprites::SpriteLibrary::Of(e);
  auto names = lib.Names();
  ASSERT_GT(names.size(), 40u);
  std::string error;
  auto off = sdl::SdlOffscreen::Create(1280, 720, &error);
  ASSERT_NE(off, nullptr) << error;
  off->BeginFrame();
  auto& c = off->canvas();
  c.SetTransform(Affine2D{});
  c.FillRect({0, 0, 1280, 720}, Color::FromHex(0x2A3350));
  const int cols = 12;
  const float cell = 98;
  for (size_t i = 0; i < names.size(); ++i) {
    AssetErrors errs;
    const sprites::VectorSprite* s = lib.Load(names[i], errs);
    EXPECT_NE(s, nullptr) << names[i] << ": " << errs.Join();
    if (!s) continue;
    float x = 8 + static_cast<float>(i % cols) * (cell + 4), y = 8 + static_cast<float>(i / cols) * (cell + 16);
    // Pixel space here: draw upright by flipping y inside the cell.
    c.SetTransform(Affine2D{1, 0, 0, -1, 0, y + cell});
    sprites::SpriteDrawOptions o;
    o.preserveAspect = true;
    s->Draw(c, {x, 0, cell, cell}, o);
    c.SetTransform(Affine2D{});
    gfx::TextStyle st;
    st.size = 12;
    st.halign = gfx::HAlign::Center;
    c.Text(names[i], {x + cell / 2, y + cell + 1}, st);
  }
  c.Flush();
  ASSERT_TRUE(off->SavePng(OutDir() + "/sprites.png", &error)) << error;
}
