// How the fight reads on screen, in real fights in a window: far apart, both
// fighters stand clear of the controls; a heavy blow flashes at the contact
// without hiding the fighters; a blocked blow raises a shield; a beam clash
// shows each beam in its owner's colour with a tug-of-war meter; a landed
// ultra sweeps the attacker's cut-in across the screen; a fighter facing left
// charges its beam with the aura standing up. Screenshots go to render-out/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "battle/InGameManager.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/camera/CameraShake.h"
#include "battle/npc/AIControl.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/PlayerControl.h"
#include "battle/skills/BeamWave.h"
#include "battle/skills/UltraSkills.h"
#include "battle_ui/ClashMeter.h"
#include "battle_ui/InGameGUI.h"
#include "battle_ui/UltraCutIn.h"
#include "data/GameConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/input/Controls.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/RectTransform.h"
#include "services/GameControls.h"
#include "../platform/TestEngine.h"
#include "BattleWindow.h"
#include "RenderOut.h"

using namespace ink;
namespace {

bool Near(Color a, Color b, float tol) {
  return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}
bool White(Color c) { return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f; }

// One fight in a window, the opponent held still (or fighting) so every moment is staged.
class Stage {
 public:
  // hold: the opponent stands still (no AI, no states of its own); otherwise it fights.
  Stage(int hero, int opponent, int map, uint64_t seed, bool hold = true) : e(test::TestConfig(seed)) {
    ok = test::StartArcadeBattle(e, opponent, hero, map);
    window = test::OpenTestWindow("Inkstrike presentation render test");
    ok = ok && window;
    battle = InGameManager::Find();
    ok = ok && battle;
    for (int i = 0; ok && i < 1200 && !battle->isFighting; ++i) e.Step();
    ok = ok && battle->isFighting;
    if (!ok) return;
    p1 = battle->Player();
    p2 = battle->NPC();
    if (hold) {
      if (auto* ai = p2->GetComponent<AIControl>()) ai->SetEnabled(false);
      p2->SetEnabled(false);  // the opponent acts only when told to
    }
    for (BaseCharacter* f : {static_cast<BaseCharacter*>(p1), static_cast<BaseCharacter*>(p2)}) {
      f->SetMaxHP(1000000);
      f->SetHP(1000000);
    }
    pool = Pools().GetPool(GameConfig::EFFECT_POOL_NAME);
  }
  void Place(float x1, float x2, int settle = 90) {
    p1->transform()->SetPosition({x1, 0, 0});
    p2->transform()->SetPosition({x2, 0, 0});
    p1->ChangeState(p1->idleState.get());
    p2->ChangeState(p2->idleState.get());
    e.RunFrames(settle);
  }
  input::InputScript& script() { return input::Controls::Of(e).script(); }
  int64_t frame() const { return e.time().frameCount; }
  bool StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      e.Step();
    }
    return pred();
  }
  // Renders the frame, saves it and reads it back.
  bool Shoot(const std::string& name, sdl::Image& out) {
    std::string error;
    window->BeginFrame();
    e.Service<gfx::RenderSystem>().Render(window->canvas());
    window->EndFrame();
    const std::string path = test::RenderOutDir() + "/" + name;
    const bool saved = window->SaveScreenshot(path, &error);
    window->Present();
    EXPECT_TRUE(saved) << error;
    return saved && sdl::LoadImage(path, out, &error);
  }
  // Where a world point shows, in pixels of a 1280x720 screenshot (origin top-left).
  Vector2 ScreenOf(Vector3 w) const {
    const gfx::Camera* cam = CameraFxHandle::I()->mainCamera;
    const float h = cam->orthographicSize, hw = h * 1280.0f / 720.0f;
    const Vector3 eye = cam->transform()->position();
    return {(w.x - (eye.x - hw)) / (2 * hw) * 1280.0f, (1 - (w.y - (eye.y - h)) / (2 * h)) * 720.0f};
  }
  // Share of pixels in the box around a fighter (its hit box) that pass pred.
  template <class P> float ShareAround(const sdl::Image& img, BaseCharacter* f, P pred) const {
    const Vector3 at = f->transform()->position();
    const Vector2 a = ScreenOf(at + Vector3{-10, 0, 0}), b = ScreenOf(at + Vector3{10, 40, 0});
    int hit = 0, all = 0;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(a.y); y += 2)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); x += 2) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
        ++all;
        hit += pred(img.At(x, y)) ? 1 : 0;
      }
    return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.0f;
  }

  Engine e;
  std::unique_ptr<sdl::SdlWindow> window;
  InGameManager* battle = nullptr;
  PlayerControl* p1 = nullptr;
  NpcControl* p2 = nullptr;
  SpawnPool* pool = nullptr;
  bool ok = false;
};

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace

TEST(PresentationRender, FarApartBothFightersStandClearOfTheControls) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  Stage s(0, 7, 1, 31);  // Kestrel against Pyrra in the Ember Dunes
  ASSERT_TRUE(s.ok);
  s.Place(-118, 118, 150);
  sdl::Image img;
  ASSERT_TRUE(s.Shoot("presentation_far.png", img));
  CameraFxHandle* cam = CameraFxHandle::I();
  EXPECT_NEAR(cam->mainCamera->orthographicSize, cam->orthographicSizeMax, 0.1f);
  for (BaseCharacter* f : {static_cast<BaseCharacter*>(s.p1), static_cast<BaseCharacter*>(s.p2)}) {
    const Vector2 feet = s.ScreenOf(f->transform()->position());
    EXPECT_GT(feet.x, 40);
    EXPECT_LT(feet.x, 1240);
    EXPECT_LT(feet.y, 720 - 214) << f->name() << " stands in the controls";
    // Its ink is there: dark pixels where it stands.
    EXPECT_GT(s.ShareAround(img, f, [](Color c) { return c.r + c.g + c.b < 0.45f; }), 0.04f) << f->name();
  }
}

TEST(PresentationRender, HeavyBlowFlashesAtTheContactWithoutHidingTheFighters) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  Stage s(0, 0, 0, 32, false);  // Kestrel against Grell, who fights back
  ASSERT_TRUE(s.ok);
  s.Place(-30, 30, 10);
  // Mashing attack: the combo's last blow, or a counter, is a heavy one.
  for (int i = 0; i < 120; ++i) s.script().Press(s.frame() + 1 + i * 5, controls::ATK);
  ASSERT_TRUE(s.StepUntil([&] { return s.p2->stateID() == StateID::HitHardStateID; }, 600));
  sdl::Image flash, after;
  ASSERT_TRUE(s.Shoot("presentation_heavy_flash.png", flash));
  for (BaseCharacter* f : {static_cast<BaseCharacter*>(s.p1), static_cast<BaseCharacter*>(s.p2)})
    EXPECT_LT(s.ShareAround(flash, f, White), 0.2f) << "the flash hides " << f->name();
  s.e.RunFrames(4);
  ASSERT_TRUE(s.Shoot("presentation_heavy_hit.png", after));
}

TEST(PresentationRender, ABlockedBlowMeetsAShield) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  Stage s(0, 9, 1, 36);  // Kestrel against Ironjaw, who guards
  ASSERT_TRUE(s.ok);
  s.Place(-18, 18, 40);
  s.p2->ChangeState(s.p2->blockState.get());
  s.script().Press(s.frame() + 1, controls::ATK);
  ASSERT_TRUE(s.StepUntil([&] { return s.pool->CountSpawned("Effects/BlockSpark") > 0; }, 60));
  s.e.RunFrames(2);
  sdl::Image block;
  ASSERT_TRUE(s.Shoot("presentation_block.png", block));
  EXPECT_EQ(s.p2->stateID(), StateID::BlockStateID);
}

TEST(PresentationRender, ClashShowsEachBeamInItsOwnersColourWithAMeter) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  Stage s(0, 5, 2, 33);  // Kestrel against Kragg at Nightspire
  ASSERT_TRUE(s.ok);
  s.Place(-120, 120);
  s.p1->SetKI(s.p1->maxKI);
  s.script().Press(s.frame() + 1, controls::BEAM);
  auto beamOf = [&](BaseCharacter* owner) -> BeamWave* {
    std::vector<BeamWave*> all;
    s.e.FindObjectsOfType(all);
    for (BeamWave* b : all)
      if (b->owner == owner) return b;
    return nullptr;
  };
  ASSERT_TRUE(s.StepUntil([&] { return beamOf(s.p1) != nullptr; }, 600));
  // The opponent answers with its own beam from its hands.
  GameObject* go = s.pool->Spawn("Skills/BeamWave", s.p2->transform()->position() + Vector3{-14, 28, 0}, 180);
  ASSERT_NE(go, nullptr);
  go->GetComponent<BeamWave>()->StartSkill(s.p2);
  InGameGUI* gui = InGameGUI::I();
  ASSERT_TRUE(s.StepUntil([&] { return gui->pushBtn && gui->pushBtn->activeSelf(); }, 600)) << "the beams never locked";
  for (int i = 0; i < 12; ++i) s.script().Press(s.frame() + 1 + i * 4, controls::SCREEN_TAB);
  s.e.RunFrames(50);
  ASSERT_NE(gui->clashMeter, nullptr);
  EXPECT_TRUE(gui->clashMeter->showing());
  EXPECT_GT(gui->clashMeter->shownShare(), 0.52f) << "the player pushed: the meter leans its way";
  sdl::Image img;
  ASSERT_TRUE(s.Shoot("presentation_clash.png", img));
  // Left of the meeting point the player's colour, right of it the opponent's.
  const Rect m = ui::RectTransform::Of(gui->clashMeter->gameObject())->canvasRect();
  const float split = m.x + m.w * gui->clashMeter->shownShare();
  auto at = [&](float x) { return img.At(static_cast<int>(x), static_cast<int>(720 - (m.y + m.h * 0.35f))); };
  EXPECT_TRUE(Near(at(split - 40), gui->clashMeter->playerColor(), 0.3f));
  EXPECT_TRUE(Near(at(split + 40), gui->clashMeter->opponentColor(), 0.3f));
  EXPECT_FALSE(Near(gui->clashMeter->playerColor(), gui->clashMeter->opponentColor(), 0.3f));
  // The push button keeps clear of the charge button.
  const Rect push = ui::RectTransform::Of(gui->pushBtn)->canvasRect();
  GameObject* hud = gui->pushBtn->transform()->parent()->gameObject();
  const Rect charge = ui::RectTransform::Of(hud->transform()->Find("TouchControls/ControlRight/BtnCharge")->gameObject())
                          ->canvasRect();
  EXPECT_LT(push.x + push.w, charge.x);
}

TEST(PresentationRender, LandedUltraSweepsTheAttackersCutIn) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  Stage s(2, 0, 4, 34);  // Ondine (energy sphere) against Grell in the Hollow Void
  ASSERT_TRUE(s.ok);
  s.Place(-70, 70);
  s.p1->SetKI(s.p1->maxKI);
  s.script().Press(s.frame() + 1, controls::ULTRA);
  InGameGUI* gui = InGameGUI::I();
  ASSERT_NE(gui->ultraCutIn, nullptr);
  ASSERT_TRUE(s.StepUntil([&] { return gui->ultraCutIn->playing(); }, 900)) << "the ultra never landed";
  EXPECT_TRUE(gui->ultraCutIn->fromLeft());
  EXPECT_TRUE(Near(gui->ultraCutIn->color(), s.p1->currentPowerData().kiColor, 0.01f));
  EXPECT_GT(CameraFxHandle::I()->shake->shakeDuration, 0.0f) << "a landed ultra shakes the screen";
  s.e.RunFrames(14);
  sdl::Image img;
  ASSERT_TRUE(s.Shoot("presentation_ultra.png", img));
  const Rect band = ui::RectTransform::Of(gui->ultraCutIn->gameObject())->canvasRect();
  int coloured = 0, all = 0;
  for (float x = band.x + 300; x < band.x + band.w - 100; x += 9, ++all)
    coloured += Near(img.At(static_cast<int>(x), static_cast<int>(720 - (band.y + band.h * 0.3f))),
                     Color::Lerp(gui->ultraCutIn->color(), Color::Black(), 0.25f), 0.25f);
  EXPECT_GT(coloured, all / 3) << "the band shows the attacker's colour";
}

TEST(PresentationRender, FacingLeftTheBeamChargeStandsUp) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  Stage s(0, 0, 5, 35);  // Kestrel, to the right of Grell, facing left
  ASSERT_TRUE(s.ok);
  s.Place(70, -70);
  ASSERT_TRUE(s.p1->Flip()) << "the player faces left";
  s.p1->SetKI(s.p1->maxKI);
  s.script().Press(s.frame() + 1, controls::BEAM);
  // Slow motion: the prepare effects come well before the beam.
  ASSERT_TRUE(s.StepUntil([&] { return s.pool->CountSpawned("Effects/SuperAura") > 0; }, 900));
  s.e.RunFrames(6);
  sdl::Image img;
  ASSERT_TRUE(s.Shoot("presentation_charge_left.png", img));
  // Nothing of the charge below the ground ring under the player: the pillar rises.
  const Vector2 feet = s.ScreenOf(s.p1->transform()->position());
  const Vector2 ringEdge = s.ScreenOf(s.p1->transform()->position() + Vector3{0, -10, 0});
  int bright = 0, all = 0;
  for (int y = static_cast<int>(ringEdge.y) + 4; y < static_cast<int>(ringEdge.y) + 60; y += 3)
    for (int x = static_cast<int>(feet.x) - 40; x < static_cast<int>(feet.x) + 40; x += 3, ++all) {
      const Color c = img.At(x, y);
      bright += c.r + c.g + c.b > 2.4f;
    }
  EXPECT_LT(bright, all / 10) << "the charge shows through the floor";
}

