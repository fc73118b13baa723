#include <gtest/gtest.h>

#include <vector>

#include "battle/camera/UIFlashFX.h"
#include "battle/camera/UIFlashShine.h"
#include "platform/TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/gfx/RenderSystem.h"

using namespace ink;

namespace {

// Keeps the additive triangles (the frame's background is drawn with alpha blending).
struct RecordingCanvas : gfx::NullCanvas {
  std::vector<gfx::Vertex> vertices;
  std::vector<Rect> clips;
  void Triangles(std::span<const gfx::Vertex> v) override {
    NullCanvas::Triangles(v);
    if (blend() == gfx::Blend::Additive) vertices.insert(vertices.end(), v.begin(), v.end());
  }
  void PushClip(Rect r) override { clips.push_back(r); }
};

class UIFlashFXTest : public ::testing::Test {
 protected:
  Engine engine{test::TestConfig()};
  GameObject* widget = nullptr;
  UIFlashFX* fx = nullptr;
  UIFlashShine* shine = nullptr;

  // Built like a template: fields first, then activation.
  void Build(float duration, float interval, bool withShine = true) {
    engine.BeginDeferActivation();
    widget = engine.CreateObject("PlayButton");
    if (withShine) {
      shine = engine.CreateObject("UIFlashFX", widget->transform())->AddComponent<UIFlashShine>();
      shine->rectPosition = {100, 100};
      shine->rectSize = {200, 80};
      shine->anchoredPosition = {-150, 0};
    }
    fx = widget->AddComponent<UIFlashFX>();
    fx->Duration = duration;
    fx->Interval = interval;
    engine.EndDeferActivation(widget);
  }
  int FramesUntilSweep(int limit = 120) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step();
      if (fx->sweeping()) return i;
    }
    return -1;
  }
};

}  // namespace

TEST_F(UIFlashFXTest, SweepsOutAndBackOnItsInterval) {
  Build(0.6f, 2.0f);
  EXPECT_EQ(fx->mFlashFX, shine);
  EXPECT_EQ(fx->mFXInitPos, Vector2(-150, 0));

  const int first = FramesUntilSweep();
  ASSERT_GT(first, 0);
  EXPECT_LE(first, 62);  // random delay of at most 1 s

  engine.RunFrames(18);  // half of 0.6 s
  EXPECT_NEAR(shine->color.a, 0.8f, 0.05f);
  EXPECT_NEAR(shine->anchoredPosition.x, 0.0f, 6.0f);
  engine.RunFrames(18);
  EXPECT_FALSE(fx->sweeping());
  EXPECT_NEAR(shine->color.a, 0.0f, 1e-5f);
  EXPECT_EQ(shine->anchoredPosition, Vector2(150, 0));

  // The next sweep starts Interval after the previous start.
  const int gap = 36 + FramesUntilSweep(200);
  EXPECT_NEAR(gap, 120, 1);
  EXPECT_EQ(shine->anchoredPosition.x, -150.0f);  // restarted from the start position
}

TEST_F(UIFlashFXTest, ShortIntervalRestartsARunningSweep) {
  Build(1.0f, 0.5f);
  ASSERT_GT(FramesUntilSweep(), 0);
  engine.RunFrames(30);
  // Halfway through its 1 s sweep, the next one has begun again from the start.
  EXPECT_TRUE(fx->sweeping());
  EXPECT_LT(shine->anchoredPosition.x, -140.0f);
}

TEST_F(UIFlashFXTest, DisablingHidesTheShineAndEnablingRestartsTheLoop) {
  Build(0.6f, 2.0f);
  ASSERT_GT(FramesUntilSweep(), 0);
  engine.RunFrames(10);
  ASSERT_GT(shine->color.a, 0.0f);
  widget->SetActive(false);
  EXPECT_EQ(shine->color.a, 0.0f);
  engine.RunFrames(200);
  EXPECT_FALSE(fx->sweeping());

  widget->SetActive(true);
  EXPECT_EQ(fx->mFXInitPos, Vector2(-150, 0));  // not the position it was stopped at
  const int again = FramesUntilSweep();
  ASSERT_GT(again, 0);
  EXPECT_LE(again, 62);
  EXPECT_EQ(shine->anchoredPosition.x, -150.0f);
}

TEST_F(UIFlashFXTest, PausedClockHoldsTheSweep) {
  Build(0.6f, 2.0f);
  ASSERT_GT(FramesUntilSweep(), 0);
  engine.RunFrames(6);
  const Vector2 at = shine->anchoredPosition;
  engine.time().timeScale = 0;
  engine.RunFrames(100);
  EXPECT_EQ(shine->anchoredPosition, at);
}

TEST_F(UIFlashFXTest, WidgetWithoutAShineDoesNothing) {
  Build(0.6f, 2.0f, false);
  EXPECT_EQ(fx->mFlashFX, nullptr);
  engine.RunFrames(300);
  EXPECT_FALSE(fx->sweeping());
}

TEST_F(UIFlashFXTest, DrawsAnAdditiveBandClippedToTheWidgetInTheUIPass) {
  Build(0.6f, 2.0f);
  auto& rs = engine.Service<gfx::RenderSystem>();
  {
    RecordingCanvas idle;
    rs.Render(idle);
    EXPECT_TRUE(idle.vertices.empty());  // invisible between sweeps
  }
  ASSERT_GT(FramesUntilSweep(), 0);
  engine.RunFrames(18);
  RecordingCanvas canvas;
  rs.Render(canvas);
  ASSERT_EQ(canvas.vertices.size(), 12u);
  ASSERT_FALSE(canvas.clips.empty());
  EXPECT_EQ(canvas.clips.back(), (Rect{100, 100, 200, 80}));
  // The bright spine of the band lies around the shine's position, fully lit.
  float brightest = 0, spineX = 0;
  for (auto& v : canvas.vertices)
    if (v.color.a > brightest) { brightest = v.color.a; spineX = v.pos.x; }
  EXPECT_NEAR(brightest, shine->color.a, 1e-5f);
  EXPECT_NEAR(spineX, 200 + shine->anchoredPosition.x, 40.0f);
  EXPECT_EQ(canvas.blend(), gfx::Blend::Alpha);  // restored for whatever draws next
}
