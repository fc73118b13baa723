/*
 * Compares the view held by the render system with the camera component it should come from. One
 * test drives the whole battle rig with two placed fighters and a running shake; the other two
 * build bare cameras in an engine of their own. The tests read the result through RenderCamera,
 * which asks the engine for the state anew, so a frame has to run between changing a camera and
 * checking the view.
 */
#include "battle/camera/CameraRigFixture.h"

using namespace ink;
using ink::test::CameraRigTest;

namespace {
gfx::CameraState& RenderCamera(Engine& e) { return e.Service<gfx::RenderSystem>().camera(); }
}  // namespace

TEST_F(CameraRigTest, RigDrivesTheRenderCameraEveryFrame) {
  camera->backgroundColor = Color::FromHex(0x224466);
  Place({150, 80}, {200, 80});
  cam->SetP(p1, p2);
  cam->ShakeNormal();
  // Ten frames end inside the 0.3 s shake, which takes 18 frames at 60 a second, so the jitter is
  // still on at the last check.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    const gfx::CameraState& cs = RenderCamera(engine);
    Transform* node = camera->transform();
    EXPECT_FLOAT_EQ(cs.position.x, node->position().x);
    EXPECT_FLOAT_EQ(cs.position.y, node->position().y);
    EXPECT_FLOAT_EQ(cs.rotation, node->rotation());
    EXPECT_FLOAT_EQ(cs.orthographicSize, camera->orthographicSize);
    EXPECT_EQ(cs.background, Color::FromHex(0x224466));
  }
  // The shake jitters the view around the rig; the rig itself follows the fighters.
  EXPECT_GT(RigPos().x, 50.0f);
  EXPECT_NE(Vector2(RenderCamera(engine).position), RigPos());
}

TEST(GfxCamera, TheMainTaggedCameraWinsAndTheOtherTakesOverWhenItGoes) {
  Engine engine{test::TestConfig()};
  GameObject* mainGo = engine.CreateObject("Main Camera");
  mainGo->SetTag("MainCamera");
  mainGo->transform()->SetPosition({10, 20, 0});
  auto* mainCam = mainGo->AddComponent<gfx::Camera>();
  // The sizes 70 and 30 and the two positions differ, so each check tells which camera supplied
  // the view.
  mainCam->orthographicSize = 70;
  GameObject* otherGo = engine.CreateObject("Preview Camera");
  otherGo->transform()->SetPosition({-5, 0, 0});
  auto* other = otherGo->AddComponent<gfx::Camera>();
  other->orthographicSize = 30;

  engine.RunFrames(1);
  EXPECT_EQ(gfx::Camera::main(), mainCam);
  EXPECT_EQ(RenderCamera(engine).position, Vector2(10, 20));
  EXPECT_FLOAT_EQ(RenderCamera(engine).orthographicSize, 70);

  mainGo->SetActive(false);
  engine.RunFrames(1);
  EXPECT_EQ(gfx::Camera::main(), other);
  EXPECT_EQ(RenderCamera(engine).position, Vector2(-5, 0));

  engine.Destroy(otherGo);
  engine.RunFrames(2);
  EXPECT_EQ(gfx::Camera::main(), nullptr);
  EXPECT_FLOAT_EQ(RenderCamera(engine).orthographicSize, 30);  // last view stays
}

TEST(GfxCamera, NonPositiveSizeNeverReachesTheRenderer) {
  Engine engine{test::TestConfig()};
  auto* c = engine.CreateObject("cam")->AddComponent<gfx::Camera>();
  c->orthographicSize = 0;
  engine.RunFrames(1);
  EXPECT_GT(RenderCamera(engine).orthographicSize, 0.0f);
}
