// Draws known shapes through the SDL canvas in a real window, screenshots it
// and checks pixel facts. Needs a display (the test script starts Xvfb).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>

#include "platform/core/Engine.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlWindow.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {

// Either an X11 or a Wayland display will do, and an empty value counts as none.
bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

// The directory is shared and is not emptied, so a picture of the same name is overwritten on the
// next run and the latest ones stay for viewing.
std::string OutDir() {
  fs::path p = fs::temp_directory_path() / "inkstrike_render_tests";
  fs::create_directories(p);
  return p.string();
}

// Each channel is compared on its own, and alpha is left out.
bool Near(Color a, Color b, float tol = 0.08f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

std::string Describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Opens a new window for each test, so render counts and cached texts start from nothing. Shoot
// draws one frame and gives it back as an image, which the tests then probe pixel by pixel.
class CanvasRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; run through scripts/run-tests.sh (starts Xvfb)";
    std::string err;
    window_ = sdl::SdlWindow::Open(sdl::WindowOptions{}, &err);
    ASSERT_TRUE(window_) << err;
    input::InputQueue q;
    // Pending window events are taken in before the size is read, so that the check sees the size
    // the window really got.
    window_->PumpEvents(q);
    // Pixel probes assume the plain 1280x720 window Xvfb gives; a desktop's
    // window manager or scaling may choose otherwise.
    if (window_->pixelSize() != Vector2{1280, 720})
      GTEST_SKIP() << "the window is " << window_->pixelSize().x << "x" << window_->pixelSize().y
                   << " pixels here; run under Xvfb (scripts/run-tests.sh)";
  }

  // Draws one frame in UI reference units (y up), saves it and loads it back.
  sdl::Image Shoot(const std::string& name, const std::function<void(gfx::Canvas&)>& draw) {
    input::InputQueue q;
    for (int i = 0; i < 3; ++i) window_->PumpEvents(q);  // let the window settle at its size
    window_->BeginFrame();
    gfx::Canvas& c = window_->canvas();
    c.Clear(Color::Black());
    gfx::RenderSystem rs;
    // From here on the callback works in UI units with y up; without this transform its shapes
    // would be placed in raw canvas pixels.
    c.SetTransform(rs.UiToViewport(c));
    draw(c);
    window_->EndFrame();
    std::string path = OutDir() + "/" + name + ".png", err;
    // The picture is taken after the frame is finished but before Present, since SDL does not keep
    // the drawn contents valid once they are presented.
    EXPECT_TRUE(window_->SaveScreenshot(path, &err)) << err;
    window_->Present();
    sdl::Image img;
    EXPECT_TRUE(sdl::LoadImage(path, img, &err)) << err;
    return img;
  }

  // UI units (origin bottom-left) to screenshot pixels for a 1280x720 window.
  static Color AtUi(const sdl::Image& img, float x, float y) {
    // The picture counts rows from the top, so UI height 100 is row 620.
    return img.At(static_cast<int>(x), static_cast<int>(720 - y));
  }

  std::unique_ptr<sdl::SdlWindow> window_;
};

TEST_F(CanvasRender, ShapesLandWhereTheyAreDrawn) {
  const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, magenta{1, 0, 1}, grey{0.5f, 0.5f, 0.5f};
  sdl::Image img = Shoot("shapes", [&](gfx::Canvas& c) {
    c.FillRect({100, 100, 200, 100}, red);
    c.FillCircle({500, 200}, 60, green);
    c.FillRoundedRect({700, 100, 200, 120}, 40, blue);
    c.FillRectGradient({1000, 100, 200, 200}, Color::Black(), Color::White(), true);
    // Additive glow over grey: adds, where alpha blending would replace.
    c.FillRect({100, 400, 200, 200}, grey);
    c.SetBlend(gfx::Blend::Additive);
    // Adding (0.5, 0, 0) to the grey gives (1, 0.5, 0.5). Opaque alpha blending would leave (0.5,
    // 0, 0).
    c.FillCircle({200, 500}, 50, Color{0.5f, 0, 0});
    c.SetBlend(gfx::Blend::Alpha);
    // A big circle clipped to a small square.
    c.PushClip({400, 400, 100, 100});
    // The circle reaches 100 from its centre but the clip only 50, so the cut is visible on all
    // four sides.
    c.FillCircle({450, 450}, 100, magenta);
    c.PopClip();
    // Disjoint nested clips leave nothing to draw.
    c.PushClip({600, 400, 50, 50});
    c.PushClip({700, 400, 50, 50});
    // The rectangle covers both clip squares. If the inner clip replaced the outer one, or were
    // ignored, one of the squares would turn white; each has its own probe.
    c.FillRect({550, 350, 300, 200}, Color::White());
    c.PopClip();
    c.PopClip();
    // Half alpha over black.
    c.SetAlpha(0.5f);
    c.FillRect({900, 400, 100, 100}, Color::White());
    // Alpha stays on the canvas until it is changed, so it is put back for whatever is drawn next.
    c.SetAlpha(1);
  });
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);

  // When equal is false the pixel must clearly not have the given colour, which is how the places
  // just outside a shape are checked.
  struct Probe { const char* what; float x, y; Color expect; bool equal; };
  // The outside probes sit where a simpler shape would still paint. The point 45 off on both axes
  // is 63.6 from the circle's centre, beyond its radius of 60 but inside its bounding square. The
  // cut corner at (703, 103) is 52.3 from the corner arc's centre at (740, 140), beyond 40. The
  // clipped points are 70 from a centre whose circle reaches 100.
  const Probe probes[] = {
      {"inside the rect", 200, 150, red, true},
      {"left of the rect", 90, 150, red, false},
      {"circle centre", 500, 200, green, true},
      {"outside the circle's radius", 500 + 45, 200 + 45, green, false},
      {"rounded rect middle", 800, 160, blue, true},
      {"rounded rect edge middle", 703, 160, blue, true},
      {"rounded rect corner (cut off)", 703, 103, blue, false},
      {"gradient bottom is dark", 1100, 105, Color::Black(), true},
      {"gradient top is light", 1100, 295, Color::White(), true},
      {"gradient middle is grey", 1100, 200, grey, true},
      {"glow adds to grey", 200, 500, Color{1, 0.5f, 0.5f}, true},
      {"grey without glow", 120, 420, grey, true},
      {"clipped circle inside clip", 450, 450, magenta, true},
      {"clipped circle outside clip", 520, 450, magenta, false},
      {"clipped circle below clip", 450, 380, magenta, false},
      {"disjoint clips draw nothing", 620, 420, Color::Black(), true},
      {"disjoint clips draw nothing (2)", 720, 420, Color::Black(), true},
      {"half alpha", 950, 450, grey, true},
  };
  for (const Probe& p : probes) {
    Color got = AtUi(img, p.x, p.y);
    // A match allows 0.1 per channel, while a mismatch needs more than 0.3 in at least one. A
    // colour in between fails either way instead of passing by luck.
    if (p.equal) EXPECT_TRUE(Near(got, p.expect, 0.1f)) << p.what << ": got " << Describe(got);
    else EXPECT_FALSE(Near(got, p.expect, 0.3f)) << p.what << ": got " << Describe(got);
  }
}

// Counts bright pixels in a box of the screenshot (pixel coordinates).
int CountInk(const sdl::Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  // The box is cut to the picture, and its right and bottom limits are not included, so boxes that
  // share a side do not count a pixel twice.
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      Color c = img.At(x, y);
      // The channels sum to 3 for white and to 1 for pure red, so white glyphs count and a red
      // outline does not.
      n += (c.r + c.g + c.b) > 1.5f ? 1 : 0;
    }
  return n;
}

TEST_F(CanvasRender, TextIsUprightInsideItsMeasuredBox) {
  // Stops here if no font is loaded, since the pixel counts below would then say nothing about
  // layout.
  ASSERT_TRUE(window_->canvas().hasFont()) << "the shipped font in content/Fonts was not found";
  gfx::TextStyle style;
  style.size = 64;
  style.halign = gfx::HAlign::Left;
  style.valign = gfx::VAlign::Top;
  Vector2 size, boldSize;
  // Copied from the regular style so that weight is the only difference between the two.
  gfx::TextStyle bold = style;
  bold.bold = true;
  sdl::Image img = Shoot("text", [&](gfx::Canvas& c) {
    size = c.MeasureText("TTTT", style);
    c.Text("TTTT", {100, 600}, style);  // y up: top edge at 600, glyphs below it
    boldSize = c.MeasureText("llll", bold);
    c.Text("llll", {100, 300}, style);
    c.Text("llll", {600, 300}, bold);
  });
  // The size must be real before it is used as the box to count in; a zero size would make that
  // box empty.
  ASSERT_GT(size.x, 64);
  EXPECT_NEAR(size.y, 64, 8);
  // The box in pixels: x 100.., y from 720-600 = 120 down.
  const int x0 = 100, y0 = 120, x1 = 100 + static_cast<int>(size.x), y1 = 120 + static_cast<int>(size.y);
  int inside = CountInk(img, x0, y0, x1, y1);
  // Anti-aliased edges may bleed a pixel or two past the measured box.
  int around = CountInk(img, x0 - 40, y0 - 40, x1 + 40, y1 + 40) - CountInk(img, x0 - 2, y0 - 2, x1 + 2, y1 + 2);
  EXPECT_GT(inside, 500) << "text pixels inside the measured box";
  EXPECT_EQ(around, 0) << "text pixels outside the measured box";
  // Upright "T": the bar is at the top, so the top third holds more ink than the bottom third.
  int third = (y1 - y0) / 3;
  // For "TTTT" the top third holds four bars and the bottom third only four thin stems, so
  // upside-down text would reverse the comparison.
  int top = CountInk(img, x0, y0, x1, y0 + third), bottom = CountInk(img, x0, y1 - third, x1, y1);
  EXPECT_GT(top, bottom * 2) << "glyphs are flipped (top " << top << ", bottom " << bottom << ")";
  // Bold strokes carry more ink than regular ones.
  int regularInk = CountInk(img, 100, 420, 600, 420 + 70), boldInk = CountInk(img, 600, 420, 1100, 420 + 70);
  // Text with its top at UI height 300 starts at row 720 - 300 = 420. The two samples share that
  // row, regular from x = 100 and bold from 600, so equal areas are counted.
  EXPECT_GT(regularInk, 100);
  EXPECT_GT(boldInk, regularInk * 1.2) << "bold " << boldInk << " vs regular " << regularInk;
}

TEST_F(CanvasRender, TextOutlineAndAlignment) {
  gfx::TextStyle s;
  s.size = 48;
  s.color = Color::White();
  // Pure red stays below CountInk's threshold, so the left and right counts below see the white
  // letter alone.
  s.outline = Color{1, 0, 0};
  s.outlineWidth = 4;
  s.halign = gfx::HAlign::Center;
  s.valign = gfx::VAlign::Middle;
  Vector2 m;
  sdl::Image img = Shoot("text_outline", [&](gfx::Canvas& c) {
    m = c.MeasureText("O", s);
    c.Text("O", {640, 360}, s);
  });
  // Centred on (640, 360): ink spreads evenly left and right of the centre.
  int left = CountInk(img, 640 - 60, 300, 640, 420), right = CountInk(img, 640, 300, 640 + 60, 420);
  EXPECT_GT(left, 50);
  // The two halves may differ by a fifth of all the ink, as the letter need not be centred to the
  // pixel.
  EXPECT_NEAR(left, right, (left + right) * 0.2);
  // Red outline pixels around the white ring.
  int redPixels = 0;
  // Covers 60 pixels each way around the anchor. UI height 360 is also row 360, the middle of a
  // 720-high picture.
  for (int y = 300; y < 420; ++y)
    for (int x = 580; x < 700; ++x) {
      Color c = img.At(x, y);
      redPixels += (c.r > 0.8f && c.g < 0.3f) ? 1 : 0;
    }
  EXPECT_GT(redPixels, 100);
}

TEST_F(CanvasRender, UnchangedTextIsRenderedOnce) {
  gfx::TextStyle s;
  for (int frame = 0; frame < 5; ++frame)
    Shoot("text_cache", [&](gfx::Canvas& c) {
      c.Text("Score 1234", {100, 100}, s);
      c.Text("Coins", {100, 200}, s);
    });
  // Five frames draw ten texts, but only two are distinct, so the other eight draws must come from
  // the cache.
  EXPECT_EQ(window_->canvas().textRenders(), 2u);
}

TEST_F(CanvasRender, TextCacheEvictsTheLeastRecentlyUsed) {
  sdl::SdlCanvas& canvas = window_->canvas();
  // The first limit is the number of texts kept. Ten different ones drawn against a limit of 4
  // force evictions.
  canvas.SetTextCacheLimits(4, 64u << 20);
  gfx::TextStyle s;
  Shoot("text_lru", [&](gfx::Canvas& c) {
    // Drawn in order 0 to 9, so with four places the texts used last are 6 to 9.
    for (int i = 0; i < 10; ++i) c.Text("line " + std::to_string(i), {100, 50.0f * static_cast<float>(i) + 50}, s);
  });
  EXPECT_LE(canvas.cachedTextCount(), 4u);
  // The count only serves as a base: what matters is how far it rises after each of the next two
  // frames.
  uint64_t before = canvas.textRenders();
  Shoot("text_lru", [&](gfx::Canvas& c) { c.Text("line 9", {100, 100}, s); });
  EXPECT_EQ(canvas.textRenders(), before) << "the most recent text is still cached";
  Shoot("text_lru", [&](gfx::Canvas& c) { c.Text("line 0", {100, 100}, s); });
  EXPECT_EQ(canvas.textRenders(), before + 1) << "the oldest text was evicted and is rendered again";
}

TEST_F(CanvasRender, MirroredAndRotatedTransformsMoveTextButNeverFlipIt) {
  gfx::TextStyle s;
  s.size = 80;
  s.halign = gfx::HAlign::Center;
  s.valign = gfx::VAlign::Middle;
  // The letter L shows both faults this test looks for: flipped, its stem would be on the right;
  // turned a quarter to the left, its corner would be at the bottom right.
  sdl::Image img = Shoot("text_mirrored", [&](gfx::Canvas& c) {
    // A fighter facing left: mirrored in x, the text anchor at its local (100, 0).
    c.PushTransform(Affine2D::TRS({640, 360, 0}, 0, {-1, 1, 1}));
    c.Text("L", {100, 0}, s);
    c.PopTransform();
    c.PushTransform(Affine2D::TRS({640, 360, 0}, 90, {1, 1, 1}));
    c.Text("L", {-250, 0}, s);  // rotated a quarter turn: lands below the centre, still upright
    c.PopTransform();
  });
  // Mirrored: the anchor went to 640 - 100 = 540 (UI x), centre of the picture at pixel y 360.
  auto inkBox = [&](int x0, int x1, int y0, int y1, int& left, int& right, int& top, int& bottom) {
    // Cleared on each call because the same four counters are reused for the second letter.
    left = right = top = bottom = 0;
    int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (img.At(x, y).r > 0.5f) {
          (x < mx ? left : right)++;
          (y < my ? top : bottom)++;
        }
  };
  int l, r, t, b;
  // Looks at 40 pixels to each side of the expected anchor, so ink here also proves that the
  // position was mirrored; unmirrored, the letter would be at x = 740.
  inkBox(540 - 40, 540 + 40, 360 - 50, 360 + 50, l, r, t, b);
  EXPECT_GT(l + r, 200) << "text drawn at the mirrored anchor";
  EXPECT_GT(l, r) << "the L's stem is on the left: not mirrored";
  // Rotated: local (-250, 0) turned 90 degrees lands at UI (640, 110): pixel y 610.
  inkBox(640 - 40, 640 + 40, 610 - 50, 610 + 50, l, r, t, b);
  EXPECT_GT(l + r, 200) << "text drawn at the rotated anchor";
  EXPECT_GT(l, r) << "upright L, not turned";
  EXPECT_GT(b, 0);
}

// The world/UI passes of the real RenderSystem in a window that is not 16:9.
struct Fill : gfx::Drawable {
  // Much larger than any view, so its own edges cannot explain a black pixel: what stays black was
  // kept out by the renderer.
  void Draw(gfx::Canvas& c) override { c.FillRect({-100000, -100000, 200000, 200000}, Color::White()); }
};

TEST_F(CanvasRender, NothingIsDrawnOutsideTheLetterbox) {
  window_->SetWindowSize(1000, 800);
  input::InputQueue q;
  // A resize takes effect some time after it is asked for, so events are pumped up to ten times
  // until the new height shows.
  for (int i = 0; i < 10 && window_->pixelSize().y != 800; ++i) window_->PumpEvents(q);
  if (window_->pixelSize() != Vector2{1000, 800}) GTEST_SKIP() << "the window manager refused the resize";
  Engine engine;
  engine.CreateObject("fill")->AddComponent<Fill>();
  window_->BeginFrame();
  // The canvas may draw supersampled; its letterbox keeps the window's proportions.
  Rect cv = window_->canvas().viewport();
  Vector2 cs = window_->canvas().pixelSize();
  EXPECT_NEAR(cv.w / cs.x, 1.0f, 0.002f);
  // A 16:9 picture 1000 wide is 562.5 high, so it fills about 562 of the 800 rows. Comparing
  // ratios holds at whatever scale the canvas draws.
  EXPECT_NEAR(cv.h / cs.y, 562.0f / 800.0f, 0.002f);
  Rect vp = sdl::LetterboxViewport(1000, 800);
  EXPECT_EQ(vp.w, 1000);
  EXPECT_NEAR(vp.h, 562, 1);
  engine.Service<gfx::RenderSystem>().Render(window_->canvas());
  window_->EndFrame();
  std::string path = OutDir() + "/letterbox.png", err;
  ASSERT_TRUE(window_->SaveScreenshot(path, &err)) << err;
  window_->Present();
  sdl::Image img;
  ASSERT_TRUE(sdl::LoadImage(path, img, &err)) << err;
  ASSERT_EQ(img.width, 1000);
  ASSERT_EQ(img.height, 800);
  const int top = static_cast<int>(vp.y), bottom = static_cast<int>(vp.y + vp.h);
  // The bars share the remaining 238 rows, about 119 each. A top bar must really exist, or the
  // leak count below would have nothing to look at.
  EXPECT_GT(top, 100);
  int leaks = 0, filled = 0;
  // Samples every third row and seventh column, which is dense enough for a leaked area and
  // quicker than reading all 800,000 pixels.
  for (int y = 0; y < 800; y += 3)
    for (int x = 0; x < 1000; x += 7) {
      bool inBox = y >= top && y < bottom;
      bool white = img.At(x, y).r > 0.5f;
      leaks += (!inBox && white) ? 1 : 0;
      filled += (inBox && white) ? 1 : 0;
    }
  EXPECT_EQ(leaks, 0) << "pixels drawn in the letterbox bars";
  // Without this, a frame with nothing drawn at all would pass the leak check.
  EXPECT_GT(filled, 1000);
}

TEST_F(CanvasRender, PointerPositionsMapThroughTheLetterbox) {
  window_->SetWindowSize(1000, 800);
  input::InputQueue q;
  for (int i = 0; i < 10 && window_->pixelSize().y != 800; ++i) window_->PumpEvents(q);
  if (window_->pixelSize() != Vector2{1000, 800}) GTEST_SKIP() << "the window manager refused the resize";
  // Drops whatever the resize put into the queue, so that the exact counts below see only the
  // simulated input.
  q.Clear();
  Rect vp = sdl::LetterboxViewport(1000, 800);
  // The letterbox's bottom-left corner and its centre, in window points.
  window_->SimulateMouseButton({vp.x + 1, vp.y + vp.h - 1}, true);
  window_->SimulateMouseButton({vp.x + vp.w / 2, vp.y + vp.h / 2}, false);
  // Finger 7 goes down and up at the centre. Its own number must not reach the game: it is the
  // first finger, and pointer 0 is the mouse.
  window_->SimulateFinger(7, {vp.x + vp.w / 2, vp.y + vp.h / 2}, 0);
  window_->SimulateFinger(7, {vp.x + vp.w / 2, vp.y + vp.h / 2}, 2);
  window_->SimulateKey("Escape", true);
  window_->SimulateKey("Escape", false);
  // Simulated input has to pass through the same pumping as real input before it shows up in the
  // queue.
  window_->PumpEvents(q);
  std::vector<input::Event> pointer, keys;
  bool back = false;
  for (auto& e : q.events()) {
    if (e.type == input::EventType::PointerDown || e.type == input::EventType::PointerUp) pointer.push_back(e);
    if (e.type == input::EventType::KeyDown || e.type == input::EventType::KeyUp) keys.push_back(e);
    back |= e.type == input::EventType::Back;
  }
  // Two events from the mouse and two from the finger. SDL can also turn touches into mouse
  // events, and such duplicates would push the count above four.
  ASSERT_EQ(pointer.size(), 4u);
  EXPECT_EQ(pointer[0].pointer, 0);
  // The click is one window point inside the corner, and 1280 units over 1000 points make that
  // 1.28 units. The height also shows that y is turned to count upward.
  EXPECT_NEAR(pointer[0].position.x, 1.3f, 2);
  EXPECT_NEAR(pointer[0].position.y, 1.3f, 2);
  EXPECT_NEAR(pointer[1].position.x, 640, 2);
  EXPECT_NEAR(pointer[1].position.y, 360, 2);
  EXPECT_EQ(pointer[2].pointer, 1) << "the first finger is pointer 1";
  EXPECT_NEAR(pointer[2].position.x, 640, 2);
  EXPECT_NEAR(pointer[2].position.y, 360, 2);
  ASSERT_EQ(keys.size(), 2u);
  // Key names arrive in lower case, whatever case they were sent in.
  EXPECT_EQ(keys[0].key, "escape");
  EXPECT_TRUE(back);
  // Press and release came in the same pump, so nothing may be left held afterwards.
  EXPECT_FALSE(q.IsKeyHeld("escape"));
  EXPECT_FALSE(q.IsPointerDown(0));
}

}  // namespace

namespace {
TEST(CanvasSupersample, EdgesAreSmoothedWhenDrawingSupersampled) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  sdl::WindowOptions o;
  o.supersample = 2;
  std::string err;
  auto w = sdl::SdlWindow::Open(o, &err);
  ASSERT_TRUE(w) << err;
  input::InputQueue q;
  w->PumpEvents(q);
  w->BeginFrame();
  // Checked after the frame has begun: where drawing to a texture is not possible the factor is no
  // longer 2, and there is nothing to test.
  if (w->supersample() != 2) GTEST_SKIP() << "this renderer cannot draw to a texture";
  gfx::Canvas& c = w->canvas();
  EXPECT_EQ(c.pixelSize(), (Vector2{2560, 1440}));
  c.Clear(Color::Black());
  gfx::RenderSystem rs;
  // The canvas is twice as large in pixels, but the transform keeps UI units, so the circle is
  // placed as in a normal window.
  c.SetTransform(rs.UiToViewport(c));
  c.FillCircle({640, 360}, 200, Color::White());
  std::string path = OutDir() + "/supersampled.png";
  ASSERT_TRUE(w->SaveScreenshot(path, &err)) << err;
  w->Present();
  sdl::Image img;
  ASSERT_TRUE(sdl::LoadImage(path, img, &err)) << err;
  // The saved picture has the window's size, not the canvas's, so the larger drawing has been
  // scaled down, which is what mixes the greys along the edge.
  ASSERT_EQ(img.width, 1280);
  int partial = 0;
  for (int y = 160; y < 560; ++y)
    for (int x = 440; x < 840; ++x) {
      float v = img.At(x, y).r;
      // Counts only in-between values. The circle's edge is about 2 * pi * 200 = 1257 units long,
      // so a smoothed one easily gives 200 such pixels, while a hard edge gives hardly any.
      partial += (v > 0.1f && v < 0.9f) ? 1 : 0;
    }
  EXPECT_GT(partial, 200) << "grey pixels along the circle's edge";
  EXPECT_GT(img.At(640, 360).r, 0.99f);
}
}  // namespace

namespace {
TEST(WindowInput, GameControllerHotPlugButtonsAxesAndBack) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  std::string err;
  // Other tests' windows may take the focus meanwhile.
  sdl::WindowOptions wo;
  wo.backgroundInput = true;
  auto w = sdl::SdlWindow::Open(wo, &err);
  ASSERT_TRUE(w) << err;
  input::InputQueue q;
  // SDL delivers controller events asynchronously: on a loaded machine they can
  // take a while, so pump until the expected state shows (bounded, 3 s).
  auto pumpUntil = [&](const std::function<bool()>& done) {
    // At most 600 rounds with 5 ms of sleep make the three seconds. It stops as soon as the
    // condition holds, so a quick machine hardly waits.
    for (int i = 0; i < 600 && !done(); ++i) {
      w->PumpEvents(q);
      if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  int pad = w->AttachVirtualPad();
  if (pad < 0) GTEST_SKIP() << "SDL cannot make a virtual controller here";
  ASSERT_TRUE(pumpUntil([&] { return w->controllerCount() == 1; })) << "plugged in while running";
  // Drops the events of plugging in, so that the scan below sees only what the test sends.
  q.Clear();
  w->SetVirtualPadButton(pad, "b", true);
  w->SetVirtualPadAxis(pad, "leftx", -1.0f);
  w->SetVirtualPadAxis(pad, "righttrigger", 1.0f);
  bool bDown = false, back = false;
  float leftx = 0;
  // Runs again after each pump. The flags are only ever switched on, so a button seen in one round
  // still counts when the axes arrive in a later one.
  auto scan = [&] {
    for (auto& e : q.events()) {
      bDown |= e.type == input::EventType::PadButtonDown && e.key == "b";
      back |= e.type == input::EventType::Back;
      if (e.type == input::EventType::PadAxis && e.key == "leftx") leftx = e.value;
    }
    return bDown && back && leftx < -0.99f && q.PadAxisValue("righttrigger") > 0.99f;
  };
  // The result is not checked here: after a timeout the separate expectations below show which
  // part did not arrive.
  pumpUntil(scan);
  EXPECT_TRUE(bDown);
  EXPECT_TRUE(back) << "pad B is also Back";
  EXPECT_NEAR(leftx, -1.0f, 0.01f);
  EXPECT_TRUE(q.IsPadButtonHeld("b"));
  EXPECT_NEAR(q.PadAxisValue("righttrigger"), 1.0f, 0.01f);
  // Unplugged with B held: B is released and the axes return to rest.
  w->DetachVirtualPad(pad);
  // The test sends no release for B. Unplugging alone has to produce it, or the game would go on
  // seeing a held button on a controller that is gone.
  pumpUntil([&] { return w->controllerCount() == 0 && !q.IsPadButtonHeld("b"); });
  EXPECT_EQ(w->controllerCount(), 0);
  EXPECT_FALSE(q.IsPadButtonHeld("b"));
  // The stick was last at -1, so 0 here means that it was reset and did not keep its last value.
  EXPECT_EQ(q.PadAxisValue("leftx"), 0.0f);
}
}  // namespace
