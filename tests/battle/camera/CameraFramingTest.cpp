// The authored camera rig and controls against the 1280x720 screen: at every
// zoom the battle uses, fighters standing on the ground are drawn above the
// on-screen controls, at least 120 px tall, with sky above them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleTestSupport.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/npc/AIControl.h"
#include "battle_ui/Hub.h"
#include "battle_ui/InGameGUI.h"
#include "platform/gfx/Camera.h"
#include "platform/input/TouchControls.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/ThisPlatform.h"

namespace ink::test {
namespace {

constexpr float kScreenH = 720.0f;
constexpr float kMinFighterPx = 120.0f;
constexpr float kSpriteScale = 15.0f;  // skeleton units -> world units of a fighter's "SPRITE"

// Highest point of a posed figure above its feet, in skeleton units times its skin scale.
float FigureTop(const skel::Skeleton& s) {
  float top = 0;
  for (const skel::BoneFrame& f : s.frames()) top = std::max({top, f.origin.y, f.tip.y});
  if (const skel::BoneFrame* head = s.Frame("head"); head && s.skin())
    top = std::max(top, head->origin.y + 2.0f * s.skin()->headRadius * s.skin()->proportionHead);
  return top * skel::FigureScale(s);
}

// Top edge of the highest control, in UI units above the screen's bottom.
float ControlsTop(GameObject* hud) {
  float top = 0;
  std::vector<Transform*> todo{hud->transform()};
  while (!todo.empty()) {
    Transform* t = todo.back();
    todo.pop_back();
    for (Transform* c : t->children()) todo.push_back(c);
    GameObject* go = t->gameObject();
    auto* rt = ui::RectTransform::Of(go);
    if (!rt || !go->activeInHierarchy()) continue;
    const Rect r = rt->canvasRect();
    if (go->GetComponent<input::TouchButton>()) top = std::max(top, r.y + r.h);
    if (auto* stick = go->GetComponent<input::TouchStick>())
      top = std::max(top, r.y + stick->restPosition.y + stick->baseSize * 0.5f);
  }
  return top;
}

class CameraFramingTest : public BattleTest {
 protected:
  void SetUp() override {
    ThisPlatform::SetScreenSize(1280, 720);
    StartBattle(0, 0, 0);
    ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 4000)) << logText;
    cam = CameraFxHandle::I();
    // Still fighters: only the camera moves.
    if (auto* ai = npc()->GetComponent<AIControl>()) ai->SetEnabled(false);
    npc()->SetEnabled(false);
    player()->SetEnabled(false);
  }
  void Stand(float x1, float x2) {
    player()->transform()->SetPosition({x1, 0, 0});
    npc()->transform()->SetPosition({x2, 0, 0});
    engine.RunFrames(240);  // rig and zoom settle
  }
  // Screen height above the bottom edge, in pixels, of a world height.
  float ScreenY(float worldY) const {
    const float h = cam->mainCamera->orthographicSize;
    const float eye = cam->mainCamera->transform()->position().y;
    return (worldY - (eye - h)) / (2 * h) * kScreenH;
  }
  float PxPerUnit() const { return kScreenH / (2 * cam->mainCamera->orthographicSize); }

  CameraFxHandle* cam = nullptr;
};

TEST_F(CameraFramingTest, StandingFightersClearTheControlsAndStayReadableAtEveryZoom) {
  GameObject* hud = InGameGUI::I()->p1Hub->transform()->parent()->gameObject();
  const float controls = ControlsTop(hud);
  ASSERT_GT(controls, 100.0f) << "the controls were not found";

  struct Zoom {
    const char* what;
    float x1, x2;
    std::function<void()> before;
    float expectedSize;
  };
  const Zoom zooms[] = {
      {"close together", -40, 40, [] {}, cam->orthographicSizeMin},
      {"far apart", -120, 120, [] {}, cam->orthographicSizeMax},
      {"an ultra's focus on the player", -40, 40, [&] { cam->ShowP1(100); }, cam->orthographicSizeMax},
      {"before the fight runs", -40, 40, [&] { cam->ResetShow(); cam->isFightRunning = [] { return false; }; },
       cam->orthographicSizeStart},
  };
  for (const Zoom& z : zooms) {
    z.before();
    Stand(z.x1, z.x2);
    ASSERT_NEAR(cam->mainCamera->orthographicSize, z.expectedSize, 0.05f) << z.what;
    const float ground = ScreenY(0);
    EXPECT_GE(ground, controls + 4) << z.what << ": the fighters stand in the controls (zoom "
                                    << cam->mainCamera->orthographicSize << ")";
    EXPECT_LE(ground, kScreenH * 0.42f) << z.what << ": the ground fills the screen";
    for (BaseCharacter* f : {static_cast<BaseCharacter*>(player()), static_cast<BaseCharacter*>(npc())}) {
      auto* anim = f->GetComponentInChildren<skel::SkeletonAnimation>();
      ASSERT_TRUE(anim && anim->skeleton());
      const float px = FigureTop(*anim->skeleton()) * kSpriteScale * PxPerUnit();
      EXPECT_GE(px, kMinFighterPx) << z.what << ": " << f->name();
      // Sky and horizon above them: the view reaches well over their heads.
      EXPECT_GE(kScreenH - ground, 2.5f * px) << z.what;
    }
  }
}

// Every skin, standing in its idle pose, is tall enough at the far-apart zoom.
TEST_F(CameraFramingTest, EverySkinIsReadableAtTheFarZoom) {
  auto& lib = skel::SkeletonLibrary::Of(engine);
  auto data = lib.Skeleton("fighter");
  ASSERT_NE(data, nullptr);
  const skel::AnimationData* idle = data->FindAnimation("idle_3_1");
  ASSERT_NE(idle, nullptr);
  const float pxPerUnit = kScreenH / (2 * cam->orthographicSizeMax);
  const std::vector<std::string> names = lib.SkinNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    auto skin = lib.Skin(name);
    ASSERT_NE(skin, nullptr) << name;
    skel::Skeleton s(data);
    s.SetSkin(skin);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
      skel::SampleAnimation(*idle, t, s.deltas());
      s.UpdateFrames();
      EXPECT_GE(FigureTop(s) * kSpriteScale * pxPerUnit, kMinFighterPx) << name << " at " << t << " s of its idle";
    }
  }
}

}  // namespace
}  // namespace ink::test
