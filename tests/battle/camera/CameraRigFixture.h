#pragma once
// The battle camera as the battle scene builds it: the rig from its template,
// an arena from its template (root tagged "MAP") and two fighter root nodes.
#include <gtest/gtest.h>

#include "platform/TestEngine.h"
#include "battle/MapInfo.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/camera/CameraShake.h"
#include "platform/core/Engine.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/resources/ResourceStore.h"

namespace ink::test {

class CameraRigTest : public ::testing::Test {
 protected:
  Engine engine{TestConfig()};
  ResourceStore store{INKSTRIKE_CONTENT_DIR};
  GameObject* rig = nullptr;
  CameraFxHandle* cam = nullptr;
  gfx::Camera* camera = nullptr;
  CameraShake* shaker = nullptr;
  MapInfo* arena = nullptr;
  Transform* p1 = nullptr;
  Transform* p2 = nullptr;
  bool hideLoading = true;
  bool fighting = true;
  bool tutorial = false;

  void SetUp() override {
    AssetErrors errors;
    rig = store.Instantiate(engine, "Battle/CameraRig", nullptr, errors);
    ASSERT_NE(rig, nullptr) << errors.Join();
    cam = rig->GetComponent<CameraFxHandle>();
    ASSERT_NE(cam, nullptr);
    camera = rig->GetComponentInChildren<gfx::Camera>();
    shaker = rig->GetComponentInChildren<CameraShake>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(shaker, nullptr);
    // The framing and shake rules are checked at fixed reference values; what
    // the rig authors is checked against the screen in CameraFramingTest.
    cam->orthographicSizeStart = 60;
    cam->orthographicSizeMin = 70;
    cam->orthographicSizeMax = 140;
    camera->orthographicSize = 60;
    shaker->maxShakeAmount = 0.7f;
    shaker->decayRate = 2.0f;

    GameObject* map = store.Instantiate(engine, "Map/arena_1", nullptr, errors);
    ASSERT_NE(map, nullptr) << errors.Join();
    arena = map->GetComponent<MapInfo>();
    ASSERT_NE(arena, nullptr);
    p1 = engine.CreateObject("PLAYER")->transform();
    p2 = engine.CreateObject("AI")->transform();

    cam->isLoadingHidden = [this] { return hideLoading; };
    cam->isFightRunning = [this] { return fighting; };
    cam->isTutorialBattle = [this] { return tutorial; };
  }

  void Place(Vector2 a, Vector2 b) {
    p1->SetPosition({a.x, a.y, 0});
    p2->SetPosition({b.x, b.y, 0});
  }
  void Frames(int n) { engine.RunFrames(n); }
  // Long enough for the rig (10 units a frame) and the zoom (0.3 s) to settle.
  void Settle() { Frames(360); }
  Vector2 RigPos() const { return rig->transform()->position(); }
  float Size() const { return camera->orthographicSize; }
  float HalfWidth() const { return Size() * 1280.0f / 720.0f; }
};

}  // namespace ink::test
