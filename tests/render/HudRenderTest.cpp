// A real fight in a window: after the opening the HUD shows both panels in the
// top corners and the controls at the bottom; after a knock-out the win
// picture covers the middle. Checked on the pixels of the screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "scenes/BattleScene.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/SceneIndex.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/PlayerControl.h"
#include "battle_ui/FighterPortrait.h"
#include "battle_ui/Hub.h"
#include "battle_ui/InGameGUI.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/RectTransform.h"
#include "../platform/TestEngine.h"
#include "BattleWindow.h"

using namespace ink;
namespace fs = std::filesystem;

namespace {

std::string OutDir() {
  fs::path dir = fs::path(INKSTRIKE_BINARY).parent_path() / "render-out";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

Rect RectOf(GameObject* root, const char* path) {
  Transform* t = root->transform()->Find(path);
  return t ? ui::RectTransform::Of(t->gameObject())->canvasRect() : Rect{};
}

struct Shot {
  sdl::Image img;
  // UI units (origin bottom-left) -> the screenshot's pixel there.
  Color At(Vector2 ui) const {
    const float s = static_cast<float>(img.width) / 1280.0f;
    return img.At(static_cast<int>(ui.x * s), static_cast<int>((720.0f - ui.y) * s));
  }
  // Share of pixels in r (UI units) that pass pred, sampled every 3 units.
  template <class P> float Share(Rect r, P pred) const {
    int hit = 0, all = 0;
    for (float y = r.y + 1; y < r.y + r.h; y += 3)
      for (float x = r.x + 1; x < r.x + r.w; x += 3) {
        ++all;
        hit += pred(At({x, y})) ? 1 : 0;
      }
    return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
  }
};

bool Green(Color c) { return c.g > 0.55f && c.g > c.r + 0.15f && c.g > c.b + 0.15f; }
bool Near(Color a, Color b, float tol) {
  return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}
bool Gold(Color c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.45f; }

}  // namespace

TEST(HudRender, FightInProgressAndKnockOut) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  Engine e(test::TestConfig(77));
  ASSERT_TRUE(test::StartArcadeBattle(e, 3));
  auto window = test::OpenTestWindow("Inkstrike HUD render test");
  ASSERT_NE(window, nullptr);
  std::string error;
  auto& render = e.Service<gfx::RenderSystem>();
  auto shoot = [&](const std::string& name, Shot& out) {
    window->BeginFrame();
    render.Render(window->canvas());
    window->EndFrame();
    const std::string path = OutDir() + "/" + name;
    ASSERT_TRUE(window->SaveScreenshot(path, &error)) << error;
    window->Present();
    ASSERT_TRUE(sdl::LoadImage(path, out.img, &error)) << error;
  };

  // The opening (KI charge, ready and fight banners) and a second of fighting.
  InGameManager* battle = InGameManager::Find();
  ASSERT_NE(battle, nullptr);
  for (int i = 0; i < 900 && !battle->isFighting; ++i) e.Step();
  ASSERT_TRUE(battle->isFighting);
  e.RunFrames(60);
  battle->NPC()->SetHP(battle->NPC()->MaxHP() * 3 / 5);  // a hit lands: the trail shows
  e.RunFrames(10);
  Shot fight;
  shoot("hud_fight.png", fight);

  InGameGUI* gui = InGameGUI::I();
  GameObject* hud = gui->p1Hub->transform()->parent()->gameObject();
  // Where things are: panels in the top corners, stick bottom-left, attack bottom-right.
  const Rect av1 = RectOf(hud, "HubP1/IMG_AVATAR"), av2 = RectOf(hud, "HubP2/IMG_AVATAR");
  const Rect hp1 = RectOf(hud, "HubP1/HpBack"), hp2 = RectOf(hud, "HubP2/HpBack");
  const Rect atk = RectOf(hud, "TouchControls/ControlRight/BtnAtk");
  const Rect stick = RectOf(hud, "TouchControls/StickZone");
  EXPECT_LT(av1.x, 60);
  EXPECT_GT(av1.y + av1.h, 680);
  EXPECT_GT(av2.x + av2.w, 1220);
  EXPECT_GT(av2.y + av2.h, 680);
  EXPECT_LT(hp1.x + hp1.w, 640);
  EXPECT_GT(hp2.x, 640);
  EXPECT_GT(atk.x, 1000);
  EXPECT_LT(atk.y, 100);
  for (float side : {atk.w, atk.h}) EXPECT_GT(side, 150) << "the attack button is the big one";
  EXPECT_LT(stick.x + stick.w, 640);
  EXPECT_LT(stick.y, 10);

  // The player's HP bar is full and green; the opponent's is green at its outer
  // end, and the part lost to the hit shows the lighter trailing bar.
  EXPECT_GT(fight.Share({hp1.x + 20, hp1.y + 10, hp1.w - 40, hp1.h - 20}, Green), 0.8f);
  const float lostX = hp2.x + hp2.w * 0.2f, keptX = hp2.x + hp2.w * 0.8f;
  EXPECT_TRUE(Green(fight.At({keptX, hp2.y + hp2.h * 0.5f})));
  Color trail = fight.At({lostX, hp2.y + hp2.h * 0.5f});
  EXPECT_FALSE(Green(trail));
  EXPECT_GT(trail.r, 0.8f) << "trailing bar: " << trail.r << " " << trail.g << " " << trail.b;

  // Portraits: the backdrop glows in each fighter's signature colour, and the
  // figure's dark ink is drawn over it.
  for (auto [box, hub] : {std::pair{av1, gui->p1Hub}, std::pair{av2, gui->p2Hub}}) {
    const Color sig = hub->IMG_AVATAR->signature();
    EXPECT_GT(fight.Share(box, [&](Color c) { return Near(c, sig, 0.25f); }), 0.03f) << hub->IMG_AVATAR->skin();
    EXPECT_GT(fight.Share({box.x + 12, box.y + 12, box.w - 24, box.h - 24},
                          [](Color c) { return c.r + c.g + c.b < 0.35f; }),
              0.08f)
        << "ink of " << hub->IMG_AVATAR->skin();
  }
  // The attack button's face is warm red-orange.
  auto warm = [](Color c) { return c.r > 0.7f && c.r > c.b + 0.35f && c.g < 0.6f; };
  EXPECT_GT(fight.Share(atk, warm), 0.1f);
  EXPECT_TRUE(gui->menuShown());

  // Knock-out: KO banner, then the win picture over the middle, controls gone.
  battle->NPC()->SetHP(0);
  e.RunFrames(60 * 3 + 30);
  Shot ko;
  shoot("hud_win.png", ko);
  const Rect title = RectOf(hud, "WinImg/Title");
  EXPECT_GT(ko.Share({title.x + 200, title.y + 40, title.w - 400, title.h - 80}, Gold), 0.08f);
  EXPECT_FALSE(gui->menuShown());
  EXPECT_LT(ko.Share(atk, warm), 0.02f)
      << "the controls are gone";
}
