// The camera in the real battle scene: rig from its template, framing driven by
// the battle driver's phase flags.
#include <cmath>

#include "battle/BattleTestSupport.h"
#include "battle/camera/CameraFxHandle.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/RenderSystem.h"

namespace ink::test {
namespace {

TEST_F(BattleTest, BattleCameraHoldsUntilLoadingHidesThenFramesTheFight) {
  StartBattle(0, 0, 0);
  CameraFxHandle* cam = CameraFxHandle::I();
  ASSERT_TRUE(cam->isInitDone);
  ASSERT_NE(cam->mainCamera, nullptr);
  ASSERT_NE(cam->shake, nullptr);
  EXPECT_EQ(cam->mapInfo, battle->currentMap);

  const Vector3 start = cam->transform()->position();
  ASSERT_FALSE(battle->hideLoading);
  engine.Step();
  EXPECT_EQ(cam->transform()->position(), start);  // still behind the loading overlay

  // Fight opening: the start size frames it.
  ASSERT_TRUE(StepUntil([&] { return battle->hideLoading; }));
  ASSERT_FALSE(battle->isFighting);
  engine.RunFrames(20);
  EXPECT_EQ(cam->targetOrthographicSize, cam->orthographicSizeStart);
  EXPECT_NE(cam->transform()->position(), start);

  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }, 4000)) << logText;
  engine.RunFrames(120);
  const Vector3 a = player()->transform()->position(), b = npc()->transform()->position();
  const bool far = std::fabs(a.x - b.x) > cam->minCamWidth || std::fabs(a.y - b.y) > cam->minCamHeight;
  EXPECT_EQ(cam->targetOrthographicSize, far ? cam->orthographicSizeMax : cam->orthographicSizeMin);

  // What the renderer sees is the camera under the rig.
  const gfx::CameraState& cs = engine.Service<gfx::RenderSystem>().camera();
  const Vector3 eye = cam->mainCamera->transform()->position();
  EXPECT_FLOAT_EQ(cs.position.x, eye.x);
  EXPECT_FLOAT_EQ(cs.position.y, eye.y);
  EXPECT_FLOAT_EQ(cs.orthographicSize, cam->mainCamera->orthographicSize);
}

}  // namespace
}  // namespace ink::test
