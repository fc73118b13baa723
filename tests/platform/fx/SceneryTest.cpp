/*
 * Loads the arena templates named in the roster and checks their layers, palettes, coverage of the
 * view and contrast with the fighters. It also checks layer follow, decoration movement and
 * template errors on small objects of its own. The fixture shares one engine, content store and
 * render system; tests move the render system's camera and then draw a layer into a BoundsCanvas,
 * or a whole frame offscreen. Arenas are destroyed at once after use so that the next one is
 * examined alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "platform/TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/fx/Decorations.h"
#include "platform/fx/BoundsCanvas.h"
#include "platform/fx/SkyLayers.h"
#include "platform/fx/TerrainLayers.h"
#include "platform/fx/WeatherLayers.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sdl/SdlWindow.h"

using namespace ink;

namespace {

// Reads the keys from the shipped roster, so an arena added there is picked up by the tests that
// loop over them; the fixed counts of six must then change too.
std::vector<std::string> ArenaKeys() {
  std::ifstream in(std::string(INKSTRIKE_CONTENT_DIR) + "/roster.json");
  Json roster = Json::parse(in);
  std::vector<std::string> keys;
  for (auto& a : roster["arenas"]) keys.push_back(a["key"]);
  return keys;
}

// Member order matters: render is a reference obtained from engine, so engine has to be
// constructed before it.
struct SceneryFixture : ::testing::Test {
  Engine engine{test::TestConfig()};
  ResourceStore store{INKSTRIKE_CONTENT_DIR};
  gfx::RenderSystem& render = engine.Service<gfx::RenderSystem>();

  // A failed load is reported here with the asset errors, but null is still returned, so callers
  // must stop before they use the result.
  GameObject* Arena(const std::string& key) {
    AssetErrors errors;
    GameObject* go = store.Instantiate(engine, "Map/Scenery/" + key, nullptr, errors);
    EXPECT_NE(go, nullptr) << errors.Join();
    return go;
  }
  // T may be a base type: SceneryLayer gathers the different layer kinds and Component gathers
  // whatever is attached.
  template <class T> std::vector<T*> All(GameObject* root) {
    std::vector<T*> out;
    root->GetComponentsInChildren(out);
    return out;
  }
};

// WCAG contrast ratio of two sRGB colours.
double Luminance(Color c) {
  // The stored channel values are not linear in light, so each is linearised before the weighted
  // sum.
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The order of the arguments does not matter. Equal colours give 1, and white on black gives (1 +
// 0.05) / (0 + 0.05) = 21; the added 0.05 also keeps the divisor above zero.
double Contrast(Color a, Color b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST_F(SceneryFixture, EveryArenaHasSkyDistanceMidGroundLayersAtDifferentDepths) {
  auto keys = ArenaKeys();
  ASSERT_EQ(keys.size(), 6u);
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    GameObject* root = Arena(key);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(All<fx::SkyGradient>(root).size(), 1u);
    EXPECT_FALSE(All<fx::Silhouette>(root).empty()) << "distant silhouettes";
    EXPECT_FALSE(All<fx::PropLayer>(root).empty()) << "a mid layer with props";
    auto grounds = All<fx::GroundStrip>(root);
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_EQ(grounds[0]->follow, 0.0f) << "fighters stand on the ground: it must not slide";
    EXPECT_EQ(grounds[0]->transform()->position().y, 0.0f);
    // A set keeps one entry per distinct follow value, so several layers at the same depth count
    // once.
    std::set<float> depths;
    int moving = 0;
    for (auto* l : All<fx::SceneryLayer>(root)) depths.insert(l->follow);
    // The moving parts are separate component types, so they are picked out of the full component
    // list by cast.
    for (auto* c : All<Component>(root))
      if (dynamic_cast<fx::Parallax*>(c) || dynamic_cast<fx::ScrollTexture*>(c) || dynamic_cast<fx::Rotate*>(c) ||
          dynamic_cast<fx::Spin*>(c) || dynamic_cast<fx::Drift*>(c))
        ++moving;
    EXPECT_GE(depths.size(), 4u) << "sky, distance, middle and ground move at different rates";
    EXPECT_GE(moving, 1) << "something drifts or turns";
    // Sorted back to front: the ground covers the distant layers at the horizon.
    for (auto* s : All<fx::Silhouette>(root)) EXPECT_LT(s->sortingOrder, grounds[0]->sortingOrder);
    engine.DestroyImmediate(root);
  }
}

TEST_F(SceneryFixture, EachArenaHasItsOwnPalette) {
  std::set<std::string> horizons;
  for (const auto& key : ArenaKeys()) {
    GameObject* root = Arena(key);
    ASSERT_NE(root, nullptr);
    auto* sky = All<fx::SkyGradient>(root).at(0);
    ASSERT_GE(sky->stops.size(), 2u);
    const Color& c = sky->stops.front().color;
    // Each channel is cut to a whole step from 0 to 15, so near-equal horizons share a key: 0.50
    // and 0.52 both become 7, while 0.54 becomes 8. Six distinct keys therefore mean visibly
    // different colours.
    horizons.insert(std::to_string(static_cast<int>(c.r * 15)) + "," + std::to_string(static_cast<int>(c.g * 15)) +
                    "," + std::to_string(static_cast<int>(c.b * 15)));
    engine.DestroyImmediate(root);
  }
  EXPECT_EQ(horizons.size(), 6u);
}

TEST_F(SceneryFixture, SceneryCoversTheWholeViewWhereverTheCameraGoes) {
  struct Shot { Vector2 pos; float size; };
  // The third shot looks from y 160 up to 440, entirely above the ground. The first two have their
  // lower edge exactly at 0, and the last reaches down to -60.
  const Shot shots[] = {{{0, 70}, 70}, {{-320, 140}, 140}, {{320, 300}, 140}, {{0, 40}, 100}};
  for (const auto& key : ArenaKeys()) {
    GameObject* root = Arena(key);
    ASSERT_NE(root, nullptr);
    // Lets drifting layers move away from their starting offsets before coverage is measured.
    engine.RunFrames(30);
    for (const Shot& s : shots) {
      SCOPED_TRACE(key + " camera " + std::to_string(s.pos.x) + "," + std::to_string(s.pos.y));
      render.camera().position = s.pos;
      render.camera().orthographicSize = s.size;
      // The orthographic size is half the view's height, so at 16:9 a size of 90 gives a half
      // width of 160.
      float hw = s.size * 16 / 9;
      for (auto* sky : All<fx::SkyGradient>(root)) {
        test::BoundsCanvas c;
        c.Reset();
        sky->Draw(c);
        EXPECT_LE(c.min.x, s.pos.x - hw);
        EXPECT_GE(c.max.x, s.pos.x + hw);
        EXPECT_LE(c.min.y, s.pos.y - s.size);
        EXPECT_GE(c.max.y, s.pos.y + s.size);
      }
      for (auto* g : All<fx::GroundStrip>(root)) {
        test::BoundsCanvas c;
        c.Reset();
        g->Draw(c);
        if (s.pos.y - s.size > 0) {  // the view is all above the horizon: the ground need not draw
          // If nothing was drawn, max.y is still the large negative start value and this holds as
          // well.
          EXPECT_LE(c.max.y, 0.01f);
          continue;
        }
        EXPECT_LE(c.min.x, s.pos.x - hw);
        EXPECT_GE(c.max.x, s.pos.x + hw);
        EXPECT_NEAR(c.max.y, 0, 0.01f) << "the horizon is the ground's top edge";
      }
    }
    engine.DestroyImmediate(root);
  }
}

TEST_F(SceneryFixture, LayersFollowTheirShareOfTheCamera) {
  GameObject* go = engine.CreateObject("rock");
  auto* rock = go->AddComponent<fx::PropShape>();
  // Draws the rock with the current camera and returns its left edge in world units, so two calls
  // around a camera move give the shift.
  auto bounds = [&] {
    test::BoundsCanvas c;
    c.Reset();
    rock->Draw(c);
    return c.min.x;
  };
  render.camera().orthographicSize = 400;  // the rock stays in view at both camera positions
  for (float follow : {0.0f, 0.5f, 1.0f}) {
    rock->follow = follow;
    render.camera().position = {0, 0};
    float at0 = bounds();
    render.camera().position = {200, 0};
    // At follow 0.5 a camera move of 200 shifts the rock by 100; at 0 it stays fixed in the world,
    // and at 1 it keeps its place on screen.
    EXPECT_NEAR(bounds() - at0, 200 * follow, 1e-3f) << "follow " << follow;
  }
}

TEST_F(SceneryFixture, DecorationsMoveWithGameTime) {
  GameObject* go = engine.CreateObject("clouds");
  auto* clouds = go->AddComponent<fx::CloudLayer>();
  auto* parallax = go->AddComponent<fx::Parallax>();
  parallax->speed = 0.25f;
  parallax->offset_y = 0.1f;
  GameObject* go2 = engine.CreateObject("sea");
  auto* sea = go2->AddComponent<fx::Silhouette>();
  go2->AddComponent<fx::ScrollTexture>()->scrollSpeed = 0.05f;
  GameObject* go3 = engine.CreateObject("crystal");
  go3->transform()->SetLocalRotation(30);
  go3->transform()->SetLocalScale({2, 1, 1});
  auto* rot = go3->AddComponent<fx::Rotate>();

  engine.RunFrames(60);
  // The expected offsets are worked out from the engine's own clock, so they match the time that
  // really elapsed.
  float t = static_cast<float>(engine.time().time);
  EXPECT_NEAR(parallax->offset_x, t * 0.25f, 1e-5f);
  // Parallax passes its offset to the cloud layer on the same object: x grows with time while y
  // keeps the value set above.
  EXPECT_EQ(clouds->textureOffset, (Vector2{parallax->offset_x, 0.1f}));
  EXPECT_NEAR(sea->textureOffset.x, t * 0.05f, 1e-5f);
  EXPECT_EQ(sea->textureOffset.y, 0.0f);
  // Rotate: 100 degrees per second about the vertical axis; its turn about z stays.
  EXPECT_NEAR(rot->angle_y, 100.0f, 1e-2f);  // 60 frames of 1/60 s
  EXPECT_EQ(rot->angle_z, 30.0f);
  // The turn is shown by narrowing x by the cosine, starting from the authored scale of 2. At 100
  // degrees that is 2 * -0.174, about -0.35, so the object is mirrored.
  EXPECT_NEAR(go3->transform()->localScale().x, 2 * std::cos(rot->angle_y * kDeg2Rad), 1e-4f);
  EXPECT_EQ(go3->transform()->localRotation(), 30.0f);

  // Paused game time holds every decoration still.
  engine.time().timeScale = 0;
  // The values are taken after the clock is stopped and compared exactly, since even a tiny step
  // would be a failure.
  Vector2 before = clouds->textureOffset;
  float angle = rot->angle_y;
  engine.RunFrames(30);
  EXPECT_EQ(clouds->textureOffset, before);
  EXPECT_EQ(rot->angle_y, angle);
}

TEST_F(SceneryFixture, BrokenSceneryTemplatesNameTheProblem) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "ink_scenery_bad";
  fs::create_directories(dir);
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // store reads it.
  std::ofstream(dir / "NoStops.json") << R"({"components": [{"type": "SkyGradient"}]})";
  std::ofstream(dir / "BadKind.json") << R"({"components": [{"type": "Silhouette", "kind": "Volcano"}]})";
  ResourceStore bad(dir.string());
  // Each broken template is paired with a word its error must contain: the missing field for one,
  // the rejected value for the other.
  for (auto [path, word] : {std::pair{"NoStops", "stops"}, std::pair{"BadKind", "Volcano"}}) {
    AssetErrors errors;
    EXPECT_EQ(bad.Instantiate(engine, path, nullptr, errors), nullptr);
    EXPECT_NE(errors.Join().find(word), std::string::npos) << errors.Join();
  }
  fs::remove_all(dir);
}

// Fighters are dark ink: the band they fight in must stay light enough behind them.
TEST_F(SceneryFixture, FightersInkStandsOutOnEveryArena) {
  std::string error;
  // At 320x180, with the camera set below to y 80 and size 90, the view spans y -10 to 170, so one
  // pixel is one world unit and row 170 is the ground.
  auto off = sdl::SdlOffscreen::Create(320, 180, &error);
  ASSERT_NE(off, nullptr) << error;
  const Color ink = Color::FromHex(0x15151D);
  for (const auto& key : ArenaKeys()) {
    SCOPED_TRACE(key);
    GameObject* root = Arena(key);
    ASSERT_NE(root, nullptr);
    engine.RunFrames(10);
    render.camera().position = {0, 80};
    render.camera().orthographicSize = 90;
    off->BeginFrame();
    render.Render(off->canvas());
    // Batched drawing has to be flushed before the pixels are read back.
    off->canvas().Flush();
    // Where fighters stand and fly: from the ground (row 170) to three bodies up (row 26).
    int good = 0, total = 0;
    // The grid takes 48 rows by 80 columns, 3840 samples for each arena.
    for (int y = 26; y < 170; y += 3)
      for (int x = 0; x < 320; x += 4, ++total)
        if (Contrast(off->PixelAt(x, y), ink) >= 2.0) ++good;
    // At least 3264 of the 3840 samples must reach a contrast of 2, which leaves room for some
    // dark scenery in the band.
    EXPECT_GE(good, total * 85 / 100) << good << " of " << total << " samples contrast with the ink";
    engine.DestroyImmediate(root);
  }
}
