// The offscreen canvas draws with SDL's software renderer: no display needed,
// for tools such as contact sheets and previews.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/RenderSystem.h"
#include "platform/sdl/SdlWindow.h"

using namespace ink;

TEST(OffscreenCanvas, DrawsShapesAndTextIntoMemoryAndSavesAPng) {
  std::string err;
  auto off = sdl::SdlOffscreen::Create(640, 360, &err);
  ASSERT_TRUE(off) << err;
  off->BeginFrame();
  gfx::Canvas& c = off->canvas();
  EXPECT_EQ(c.viewport(), (Rect{0, 0, 640, 360}));
  c.Clear(Color::Black());
  gfx::RenderSystem rs;
  c.SetTransform(rs.UiToViewport(c));  // reference units, scaled by 0.5
  c.FillRect({0, 0, 200, 200}, Color{1, 0, 0});
  c.PushClip({400, 400, 100, 100});
  c.FillCircle({450, 450}, 200, Color{0, 0, 1});
  c.PopClip();
  gfx::TextStyle s;
  s.size = 60;
  c.Text("Hi", {800, 600}, s);
  EXPECT_EQ(off->PixelAt(50, 310), (Color{1, 0, 0}));
  EXPECT_EQ(off->PixelAt(225, 135), (Color{0, 0, 1}));
  EXPECT_EQ(off->PixelAt(260, 135), Color::Black()) << "outside the clip";
  int ink = 0;
  for (int y = 60; y < 100; ++y)
    for (int x = 400; x < 460; ++x) ink += off->PixelAt(x, y).r > 0.5f ? 1 : 0;
  EXPECT_GT(ink, 50) << "text drawn";
  auto path = (std::filesystem::temp_directory_path() / "inkstrike_render_tests" / "offscreen.png").string();
  ASSERT_TRUE(off->SavePng(path, &err)) << err;
  sdl::Image img;
  ASSERT_TRUE(sdl::LoadImage(path, img, &err)) << err;
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 360);
  EXPECT_NEAR(img.At(50, 310).r, 1.0f, 0.01f);
}

TEST(OffscreenCanvas, RejectsAbsurdSizes) {
  std::string err;
  EXPECT_FALSE(sdl::SdlOffscreen::Create(0, 10, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(sdl::SdlOffscreen::Create(100000, 10, &err));
}

TEST(FontLookup, MissingFontDrawsNothingAndSaysSo) {
  // A canvas whose font search finds nothing: text is a no-op, never a crash.
  setenv("INKSTRIKE_FONT_DIR", "/nonexistent", 1);
  std::string err;
  auto off = sdl::SdlOffscreen::Create(64, 64, &err);
  ASSERT_TRUE(off);
  gfx::TextStyle s;
  off->BeginFrame();
  off->canvas().Clear(Color::Black());
  off->canvas().Text("text", {0, 0}, s);
  EXPECT_FALSE(off->canvas().hasFont());
  EXPECT_EQ(off->canvas().MeasureText("text", s), (Vector2{0, 0}));
  EXPECT_EQ(off->PixelAt(5, 5), Color::Black());
  unsetenv("INKSTRIKE_FONT_DIR");
}

TEST(OffscreenCanvas, TranslucentStrokesHaveEvenAlphaToTheirRoundEnds) {
  auto off = sdl::SdlOffscreen::Create(200, 100);
  ASSERT_TRUE(off);
  off->BeginFrame();
  gfx::Canvas& c = off->canvas();
  c.Clear(Color::Black());
  c.Line({40, 50}, {160, 50}, 20, Color{1, 1, 1, 0.5f});
  c.Line({100, 20}, {100.5f, 20}, 10, Color{1, 1, 1, 0.5f});  // nearly zero length: a dot
  // Along the stroke: past the end inside the cap, at the end point, in the middle.
  for (int x : {34, 40, 41, 100, 159, 160, 166}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(off->PixelAt(x, 50).r, 0.5f, 0.03f);
    EXPECT_NEAR(off->PixelAt(x, 44).r, 0.5f, 0.03f);
  }
  EXPECT_NEAR(off->PixelAt(100, 20).r, 0.5f, 0.03f);
  EXPECT_EQ(off->PixelAt(25, 50).r, 0.0f) << "beyond the cap";
}
