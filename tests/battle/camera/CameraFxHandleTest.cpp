/*
 * Drives the camera rig frame by frame with two movable fighters and checks its zoom, position,
 * arena limits and focus shots. SetP hands over the fighters and picks up the arena, camera and
 * shake; after that each frame chooses a target size and position and eases towards them. Tests
 * therefore place the fighters, call SetP, and then run a few frames or let the rig settle before
 * reading it. The hideLoading, fighting and tutorial flags stand for the battle's phase and can
 * change between frames.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "battle/camera/CameraRigFixture.h"
#include "platform/util/ThisPlatform.h"
#include "platform/core/Log.h"

using namespace ink;
using ink::test::CameraRigTest;

namespace {
constexpr float kEps = 1e-3f;
}

TEST_F(CameraRigTest, NothingMovesBeforeSetPOrBeforeTheLoadingOverlayHides) {
  // The fighters stand far off centre, so a camera that was already following them would have to
  // move.
  Place({-250, 0}, {250, 120});
  const Vector3 start = rig->transform()->position();
  const float size = Size();
  Frames(60);
  EXPECT_EQ(rig->transform()->position(), start);
  EXPECT_EQ(Size(), size);
  EXPECT_FALSE(cam->isInitDone);

  // The overlay flag is lowered only now, so the frames above test the missing SetP alone and the
  // ones below test the overlay alone.
  hideLoading = false;
  cam->SetP(p1, p2);
  EXPECT_TRUE(cam->isInitDone);
  Frames(60);
  EXPECT_EQ(rig->transform()->position(), start);
  EXPECT_EQ(Size(), size);

  hideLoading = true;
  Frames(1);
  EXPECT_NE(rig->transform()->position(), start);
}

struct ZoomCase {
  const char* what;
  Vector2 a, b;
  bool fighting;
  float expected;  // template sizes: start 60, min 70, max 140
};
// GoogleTest finds this overload through the parameter's own namespace and prints the case name on
// failure instead of raw bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.what; }

class CameraZoomTest : public CameraRigTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(CameraZoomTest, PicksTheZoomByDistanceAndPhase) {
  const ZoomCase& c = GetParam();
  fighting = c.fighting;
  Place(c.a, c.b);
  cam->SetP(p1, p2);
  Settle();
  EXPECT_FLOAT_EQ(cam->targetOrthographicSize, c.expected) << c.what;
  EXPECT_NEAR(Size(), c.expected, 0.01f) << c.what;
}

// Going over either limit selects the wide size: 180 across, or 180 * 9 / 16 = 101.25 up. Both
// limits are inclusive on the close side. The phase matters only for close fighters, who get 60
// until the fight runs and 70 from then on; far ones get 140 either way.
INSTANTIATE_TEST_SUITE_P(
    Distances, CameraZoomTest,
    ::testing::Values(ZoomCase{"180 apart on a level floor", {-90, 0}, {90, 0}, true, 70},
                      ZoomCase{"181 apart on a level floor", {-90.5f, 0}, {90.5f, 0}, true, 140},
                      ZoomCase{"101 apart vertically (16:9 limit 101.25)", {0, 50}, {0, 151}, true, 70},
                      ZoomCase{"102 apart vertically", {0, 50}, {0, 152}, true, 140},
                      ZoomCase{"close, fight opening not over", {-50, 0}, {50, 0}, false, 60},
                      ZoomCase{"far apart, fight opening not over", {-100, 0}, {100, 0}, false, 140}));

struct ScreenCase {
  int width, height;
  float minCamHeight;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class CameraScreenTest : public CameraRigTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraScreenTest, MinCamHeightFollowsTheScreenShape) {
  const ScreenCase& c = GetParam();
  ThisPlatform::SetScreenSize(static_cast<int>(c.width), static_cast<int>(c.height));
  cam->SetP(p1, p2);
  // No frame runs after SetP, so the limit has to be ready when that call returns, and the screen
  // size must be set before it.
  EXPECT_NEAR(cam->minCamHeight, c.minCamHeight, 1e-3f);
}

// The height limit is 180 * height / width: 1024x768 gives 180 * 0.75 = 135. A height of zero
// falls back to the 16:9 value of 101.25 instead of collapsing the limit to 0.
INSTANTIATE_TEST_SUITE_P(Screens, CameraScreenTest,
                         ::testing::Values(ScreenCase{1280, 720, 101.25f}, ScreenCase{1920, 1080, 101.25f},
                                           ScreenCase{1024, 768, 135.0f}, ScreenCase{2340, 1080, 83.076923f},
                                           ScreenCase{1280, 0, 101.25f}));

struct ClampCase {
  const char* what;
  // Filled in the order left, right, sky, ground.
  ArenaBounds arena;
  Vector2 fighters;  // both fighters here
  Vector2 rig;       // where the rig settles at zoom 70 (half width 124.44)
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.what; }

class CameraClampTest : public CameraRigTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CameraClampTest, KeepsTheViewInsideTheArena) {
  const ClampCase& c = GetParam();
  arena->left = c.arena.left;
  arena->right = c.arena.right;
  arena->sky = c.arena.sky;
  arena->ground = c.arena.ground;
  // The second fighter stands one unit to the right, so the midpoint is half a unit off; an x of
  // -0.5 in a case centres the pair on 0.
  Place(c.fighters, c.fighters + Vector2{1, 0});
  cam->SetP(p1, p2);
  Settle();
  // The expected positions hold only for a half height of 70, so a zoom that has not settled would
  // make the checks below meaningless.
  ASSERT_NEAR(Size(), 70.0f, 0.01f);
  EXPECT_NEAR(RigPos().x, c.rig.x, 0.05f) << c.what;
  EXPECT_NEAR(RigPos().y, c.rig.y, 0.05f) << c.what;
  // The view may reach 20 past each wall and above the sky, and 60 below the ground, hence 40 and
  // 80 in total. Arenas smaller than the view cannot meet both opposite limits, so only their
  // exact position is checked.
  const bool fits = c.arena.right - c.arena.left + 40 >= 2 * HalfWidth() &&
                    c.arena.sky - c.arena.ground + 80 >= 2 * Size();
  if (fits) {
    EXPECT_GE(RigPos().x - HalfWidth(), c.arena.left - 20 - 0.05f) << c.what;
    EXPECT_LE(RigPos().x + HalfWidth(), c.arena.right + 20 + 0.05f) << c.what;
    EXPECT_LE(RigPos().y + Size(), c.arena.sky + 20 + 0.05f) << c.what;
    EXPECT_GE(RigPos().y - Size(), c.arena.ground - 60 - 0.05f) << c.what;
  }
}

constexpr float kHalfW = 70.0f * 16.0f / 9.0f;
// On the ground the lowest centre is 0 - 60 + 70 = 10, and under the sky the highest is 300 + 20 -
// 70 = 250. In the narrow arena the left limit asks for -120 + 124.44 = 4.44 and the right one for
// 120 - 124.44 = -4.44; the right one decides.
INSTANTIATE_TEST_SUITE_P(
    Arenas, CameraClampTest,
    ::testing::Values(
        ClampCase{"on the ground: 60 below ground at most", {-320, 320, 300, 0}, {-0.5f, 0}, {0, 10}},
        ClampCase{"at the left wall", {-320, 320, 300, 0}, {-300.5f, 0}, {-340 + kHalfW, 10}},
        ClampCase{"at the right wall", {-320, 320, 300, 0}, {299.5f, 0}, {340 - kHalfW, 10}},
        ClampCase{"under the sky", {-320, 320, 300, 0}, {-0.5f, 295}, {0, 250}},
        ClampCase{"arena narrower than the view: right wins", {-100, 100, 300, 0}, {-0.5f, 0}, {120 - kHalfW, 10}},
        ClampCase{"arena lower than the view: top wins", {-320, 320, 50, 0}, {-0.5f, 0}, {0, 0}}));

TEST_F(CameraRigTest, FocusOnPlayerAndOpponentThenReset) {
  Place({-60, 0}, {60, 0});
  cam->SetP(p1, p2);
  Settle();
  EXPECT_NEAR(RigPos().x, 0, kEps);
  EXPECT_NEAR(Size(), 70, 0.01f);

  // A positive size is remembered as the focus size, and the later calls with 0 leave it in place.
  cam->ShowP1(100);
  Settle();
  EXPECT_TRUE(cam->showOnlyP1);
  EXPECT_FALSE(cam->showOnlyP2);
  EXPECT_NEAR(Size(), 100, 0.01f);
  EXPECT_NEAR(RigPos().x, -60, kEps);
  EXPECT_NEAR(RigPos().y, -60 + 100, 0.05f);  // ground clamp at zoom 100

  cam->ShowP1(0);  // keeps the focus size of the earlier call
  Settle();
  EXPECT_NEAR(Size(), 100, 0.01f);

  cam->ShowP2(0);  // opponent focus during the fight: the close-up size
  Settle();
  EXPECT_FALSE(cam->showOnlyP1);
  EXPECT_TRUE(cam->showOnlyP2);
  EXPECT_NEAR(Size(), 70, 0.01f);
  EXPECT_NEAR(RigPos().x, 60, kEps);

  fighting = false;  // end-of-fight shots after the fight stops use the focus size
  Settle();
  EXPECT_NEAR(Size(), 100, 0.01f);

  cam->ResetShow();
  EXPECT_FALSE(cam->showOnlyP1 || cam->showOnlyP2);
  Settle();
  EXPECT_NEAR(Size(), 60, 0.01f);  // the focus size is back to the start size
  EXPECT_NEAR(RigPos().x, 0, kEps);
  fighting = true;
  Settle();
  EXPECT_NEAR(Size(), 70, 0.01f);
}

TEST_F(CameraRigTest, FocusOnPlayerUsesItsOwnSmoothingTime) {
  Place({-60, 0}, {60, 0});
  cam->SetP(p1, p2);
  Settle();
  // The two times are set far apart so that the same 12 frames tell which one is in use: the focus
  // zoom must lag below 80, while the normal zoom must get past 130 on its way to 140.
  cam->smoothShowP1 = 2.0f;
  cam->smoothChangeSize = 0.05f;
  cam->ShowP1(100);
  Frames(12);
  EXPECT_LT(Size(), 80.0f);  // 0.05 s smoothing would be nearly there
  cam->ResetShow();
  Place({-150, 0}, {150, 0});
  Frames(12);
  EXPECT_GT(Size(), 130.0f);
}

TEST_F(CameraRigTest, ZoomSmoothingConvergesWithoutOvershoot) {
  Place({-100, 0}, {100, 0});
  cam->SetP(p1, p2);
  float prev = Size();
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    // Size may only grow on the way out; the 1e-4 slack absorbs float rounding.
    EXPECT_GE(Size(), prev - 1e-4f);
    EXPECT_LE(Size(), 140.0f + 1e-4f);
    prev = Size();
  }
  EXPECT_NEAR(Size(), 140.0f, 0.01f);

  Place({-10, 0}, {10, 0});
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    EXPECT_GE(Size(), 70.0f - 1e-4f);
  }
  EXPECT_NEAR(Size(), 70.0f, 0.01f);
}

TEST_F(CameraRigTest, ZoomHoldsWhilePausedAndResumes) {
  Place({-100, 0}, {100, 0});
  cam->SetP(p1, p2);
  // Five frames stop the zoom partway to 140, so a pause that failed to hold it would be visible.
  Frames(5);
  const float size = Size();
  engine.time().timeScale = 0.0f;
  Frames(30);
  EXPECT_EQ(Size(), size);
  // A zero time step must not leave NaN or infinity in the smoothing state, which would spoil
  // every frame after the pause.
  EXPECT_TRUE(std::isfinite(cam->smoothOrthographic));
  engine.time().timeScale = 1.0f;
  Settle();
  EXPECT_NEAR(Size(), 140.0f, 0.01f);
}

TEST_F(CameraRigTest, RigStepsAtMostTenUnitsAFrame) {
  Place({250, 200}, {260, 200});
  cam->SetP(p1, p2);
  Vector3 last = rig->transform()->position();
  float longest = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    Vector3 now = rig->transform()->position();
    longest = std::max(longest, Vector3::Distance(now, last));
    last = now;
  }
  EXPECT_LE(longest, 10.0f + 1e-3f);
  // The lower bound proves the cap was really reached; otherwise a slow rig would pass without
  // testing it.
  EXPECT_GT(longest, 9.9f);
  EXPECT_EQ(rig->transform()->position(), cam->targetPosition);
  EXPECT_FLOAT_EQ(rig->transform()->position().z, -30.0f);
}

TEST_F(CameraRigTest, KeepsThePlayerInViewWhenTheOpponentIsOutOfIt) {
  // Opponent far off to the right of a rig still at the start: the target keeps
  // the player 5 units inside the edge towards the opponent.
  Place({-200, 0}, {300, 0});
  cam->SetP(p1, p2);
  Frames(1);
  const float h = 60.0f, w = h * 16.0f / 9.0f;  // zoom still at the start size
  // This is -200 + 106.67 - 5 = -98.33. The tolerance leaves room for the zoom, which starts
  // widening for fighters 500 apart.
  EXPECT_NEAR(cam->targetPosition.x, -200 + w - 5, 0.2f);
}

TEST_F(CameraRigTest, TutorialWidensTheCloseUpFromTheNextReset) {
  tutorial = true;
  Place({-50, 0}, {50, 0});
  cam->SetP(p1, p2);
  // SetP raises the field from 70 to 84, but the zoom keeps using its working copy until ResetShow
  // takes the new value.
  EXPECT_FLOAT_EQ(cam->orthographicSizeMin, 84.0f);
  Settle();
  EXPECT_NEAR(Size(), 70.0f, 0.01f);  // the working copy was taken before
  cam->ResetShow();
  Settle();
  EXPECT_NEAR(Size(), 84.0f, 0.01f);
  cam->SetP(p1, p2);  // a second SetP in the same tutorial does not grow it again
  EXPECT_FLOAT_EQ(cam->orthographicSizeMin, 84.0f);
}

TEST_F(CameraRigTest, FindsArenaCameraAndShakeAtSetP) {
  arena->left = -500;
  arena->right = 410;
  arena->sky = 333;
  arena->ground = -7;
  cam->SetP(p1, p2);
  EXPECT_EQ(cam->mapInfo, arena);
  const ArenaBounds b = cam->Arena();
  EXPECT_EQ(b.left, -500);
  EXPECT_EQ(b.right, 410);
  EXPECT_EQ(b.sky, 333);
  EXPECT_EQ(b.ground, -7);
  EXPECT_EQ(cam->mainCamera, camera);
  EXPECT_EQ(cam->shake, shaker);
  EXPECT_EQ(CameraFxHandle::I(), cam);
}

TEST_F(CameraRigTest, MissingFighterKeepsTheCameraStill) {
  cam->SetP(p1, nullptr);
  const Vector3 start = rig->transform()->position();
  Frames(10);
  EXPECT_EQ(rig->transform()->position(), start);
}

TEST_F(CameraRigTest, FallenOpponentFreedBeforeTheNextSetPIsNotFollowed) {
  Place({-40, 0}, {40, 0});
  cam->SetP(p1, p2);
  Settle();
  engine.Destroy(p2->gameObject());
  Frames(30);  // no opponent to frame: the rig waits
  // The reference to a destroyed opponent must read as null, so the rig stops instead of following
  // a freed transform.
  EXPECT_EQ(cam->npcP2, nullptr);
  Transform* next = engine.CreateObject("AI")->transform();
  next->SetPosition({200, 0, 0});
  cam->SetP(p1, next);
  Settle();
  // The midpoint of -40 and 200 is 80, which shows the new opponent has replaced the old one.
  EXPECT_NEAR(RigPos().x, 80, kEps);
}

TEST_F(CameraRigTest, RigWithoutACameraSaysSo) {
  std::string logged;
  log::SetCapture(&logged);
  // The camera has to be gone before SetP looks for it, so it is destroyed at once.
  engine.DestroyImmediate(camera->gameObject());
  cam->SetP(p1, p2);
  Frames(3);
  // The log holds the address of a local string, so capture must end before the test returns; no
  // ASSERT may be added above that could leave early.
  log::SetCapture(nullptr);
  EXPECT_EQ(cam->mainCamera, nullptr);
  EXPECT_NE(logged.find("no camera"), std::string::npos) << logged;
}

TEST(CameraRigTemplate, RejectsNonsenseSizesNamingTheField) {
  Engine engine{test::TestConfig()};
  const std::string dir = ::testing::TempDir() + "/cam_content";
  std::filesystem::create_directories(dir + "/Battle");
  {
    // The inner block closes the stream, so the template is fully on disk before the store reads
    // it.
    std::ofstream f(dir + "/Battle/BadRig.json");
    f << R"({"name": "Rig", "components": [{"type": "CameraFxHandle", "orthographicSizeMin": -5}]})";
  }
  ResourceStore store(dir);
  AssetErrors errors;
  EXPECT_EQ(store.Instantiate(engine, "Battle/BadRig", nullptr, errors), nullptr);
  EXPECT_NE(errors.Join().find("orthographicSizeMin"), std::string::npos) << errors.Join();
}
