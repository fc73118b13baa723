/*
 * Starts shakes through the rig's CameraFxHandle and follows them in CameraShake, whose remaining
 * time, amplitude and node position are read between frames. The parameterised test checks the
 * course of each kind of shake; the single tests cover replacement, pausing, slow motion,
 * disabling and a call made too early. SetP has to come before a shake, since the handle ignores
 * shakes until then. Time is counted in frames of 1/60 s, scaled by the engine's timeScale.
 */
#include <cmath>
#include <ostream>

#include "battle/camera/CameraRigFixture.h"

using namespace ink;
using ink::test::CameraRigTest;

namespace {

enum class Kind { Normal, Short, Hard };
struct ShakeCase {
  const char* what;
  Kind kind;
  float duration, startAmount, endAmount;
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.what; }

class CameraShakeKindTest : public CameraRigTest, public ::testing::WithParamInterface<ShakeCase> {
 protected:
  void Start(Kind k) {
    if (k == Kind::Normal) cam->ShakeNormal();
    else if (k == Kind::Short) cam->ShakeShort();
    else cam->ShakeHard();
  }
  // Compares exactly, without a tolerance: a finished shake has to put the original position back,
  // not merely come close to it.
  bool AtRest() const {
    Transform* t = shaker->transform();
    return t->localPosition() == shaker->originalPos && t->localRotation() == 0.0f;
  }
};

}  // namespace

TEST_P(CameraShakeKindTest, LastsItsDurationWithinAShrinkingAmplitude) {
  const ShakeCase& c = GetParam();
  cam->SetP(p1, p2);
  Frames(1);
  ASSERT_TRUE(AtRest());
  Start(c.kind);
  EXPECT_FLOAT_EQ(shaker->shakeDuration, c.duration);
  EXPECT_FLOAT_EQ(shaker->shakeAmount, c.startAmount);

  int shakingFrames = 0;
  float lastAmount = 0;
  for (int i = 0; i < 60; ++i) {
    // Amplitude and timer are read before the frame because the frame itself lowers them; the
    // offset it produces is bounded by the value it started with.
    const float amount = shaker->shakeAmount;
    const bool active = shaker->shakeDuration > 0;
    Frames(1);
    if (!active) continue;
    ++shakingFrames;
    lastAmount = amount;
    Transform* t = shaker->transform();
    EXPECT_LE(Vector3::Distance(t->localPosition(), shaker->originalPos), amount + 1e-5f);
    EXPECT_GE(t->localRotation(), 0.0f);
    EXPECT_LE(t->localRotation(), amount + 1e-5f);
  }
  const int frames = static_cast<int>(std::lround(c.duration * 60));
  EXPECT_GE(shakingFrames, frames);
  EXPECT_LE(shakingFrames, frames + 1);  // float rounding may leave a sliver
  // lastAmount was read before the final frame, so it can sit one frame of fading above the end
  // value: 2.0 / 60 = 0.033, just inside the 0.04 allowed.
  EXPECT_NEAR(lastAmount, c.endAmount, 0.04f);
  EXPECT_TRUE(AtRest());
  EXPECT_EQ(shaker->shakeDuration, 0.0f);
}

// The end amount is the start less rate times duration. With the fixture's decay rate of 2, normal
// gives 0.7 - 2 * 0.3 = 0.1 and short 0.35 - 2 * 0.15 = 0.05; hard fades at 1, giving 0.7 - 0.25 =
// 0.45.
INSTANTIATE_TEST_SUITE_P(Kinds, CameraShakeKindTest,
                         ::testing::Values(ShakeCase{"normal", Kind::Normal, 0.3f, 0.7f, 0.1f},
                                           ShakeCase{"short", Kind::Short, 0.15f, 0.35f, 0.05f},
                                           ShakeCase{"hard: full swing, fading at half the rate", Kind::Hard,
                                                     0.25f, 0.7f, 0.45f}));

TEST_F(CameraRigTest, ANewShakeReplacesTheRunningOne) {
  cam->SetP(p1, p2);
  cam->ShakeHard();
  Frames(5);
  cam->ShakeShort();
  EXPECT_FLOAT_EQ(shaker->shakeDuration, 0.15f);
  EXPECT_FLOAT_EQ(shaker->shakeAmount, 0.35f);
  Frames(1);  // and fades at the short shake's own rate, not the hard one's
  // One frame at rate 2 leaves about 0.317; the hard shake's rate of 1 would leave 0.333, well
  // outside the tolerance.
  EXPECT_NEAR(shaker->shakeAmount, 0.35f - 2.0f / 60.0f, 1e-4f);
}

TEST_F(CameraRigTest, ShakeStartedWhilePausedWaitsForTheClock) {
  cam->SetP(p1, p2);
  Frames(1);
  const Vector3 rest = shaker->transform()->localPosition();
  engine.time().timeScale = 0.0f;
  cam->ShakeNormal();
  Frames(30);
  EXPECT_EQ(shaker->transform()->localPosition(), rest);
  EXPECT_FLOAT_EQ(shaker->shakeDuration, 0.3f);
  engine.time().timeScale = 1.0f;
  Frames(1);
  EXPECT_NE(shaker->transform()->localPosition(), rest);
  Frames(30);
  EXPECT_EQ(shaker->transform()->localPosition(), rest);
}

TEST_F(CameraRigTest, ShakePausedMidwayFreezesInPlaceAndFinishesLater) {
  cam->SetP(p1, p2);
  cam->ShakeNormal();
  Frames(6);
  const Vector3 frozenAt = shaker->transform()->localPosition();
  const float left = shaker->shakeDuration, amount = shaker->shakeAmount;
  ASSERT_GT(left, 0.0f);
  engine.time().timeScale = 0.0f;
  Frames(40);
  EXPECT_EQ(shaker->transform()->localPosition(), frozenAt);
  EXPECT_EQ(shaker->shakeDuration, left);
  EXPECT_EQ(shaker->shakeAmount, amount);

  engine.time().timeScale = 1.0f;
  int more = 0;
  // The cap of 60 frames keeps a shake that never ends from hanging the test; the count check
  // below then fails instead.
  while (shaker->shakeDuration > 0 && more < 60) {
    Frames(1);
    ++more;
  }
  // Six frames use up 0.1 s of the 0.3 s, so about 0.2 s or 12 frames remain.
  EXPECT_NEAR(more, static_cast<double>(std::lround(left * 60)), 1);
  Frames(1);
  EXPECT_EQ(shaker->transform()->localPosition(), shaker->originalPos);
}

TEST_F(CameraRigTest, SlowMotionStretchesTheShake) {
  cam->SetP(p1, p2);
  engine.time().timeScale = 0.3f;
  cam->ShakeShort();
  int frames = 0;
  while (shaker->shakeDuration > 0 && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, static_cast<double>(std::lround(0.15 * 60 / 0.3)), 1);  // 0.15 s of game time
}

TEST_F(CameraRigTest, DisablingMidShakeLeavesTheCameraAtRest) {
  cam->SetP(p1, p2);
  const Vector3 restPos = shaker->transform()->localPosition();  // the rig's authored camera offset
  cam->ShakeNormal();
  Frames(4);
  shaker->gameObject()->SetActive(false);
  shaker->gameObject()->SetActive(true);
  Frames(1);
  // If enabling took the jittered position as the new rest, the camera would stay displaced after
  // the shake; this comparison catches that.
  EXPECT_EQ(shaker->originalPos, restPos);
  EXPECT_EQ(shaker->transform()->localPosition(), restPos);
}

TEST_F(CameraRigTest, ShakesBeforeSetPAreIgnoredSafely) {
  cam->ShakeNormal();  // the handle has not found its shake yet
  cam->ShakeShort();
  Frames(2);
  EXPECT_EQ(shaker->shakeDuration, 0.0f);
}
