/*
 * Tests the parts of the UI that change how a node looks: timed animation states, and vector
 * sprites from parsing to the triangles they emit. The animator is first advanced by hand so that
 * values can be checked at exact times, then left to the engine's frames. The sprite tests draw
 * into a recording canvas and inspect the vertices, or feed in faulty sprite files and inspect the
 * reported errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIAnimator.h"

using namespace ink;

namespace {
// Step values are Json because a single number and an [x, y] pair are both accepted.
Json StepJson(const char* s) { return Json::parse(s); }
}  // namespace

TEST(UiAnimator, StatesTweenChainAndComplete) {
  Engine e(test::TestConfig());
  GameObject* canvas = e.CreateObject("canvas");
  canvas->AddComponent<ui::UICanvas>();
  GameObject* panel = test::UiNode(e, "panel", canvas->transform(), {0.5f, 0.5f}, {}, {200, 100});
  test::UiNode(e, "inner", panel->transform(), {0.5f, 0.5f}, {}, {50, 50});
  auto* a = panel->AddComponent<ui::UIAnimator>();
  ui::AnimState show;
  show.steps.resize(3);
  // The first two steps start together; the final flag, true only on the third step, makes a step
  // wait for the one before it.
  show.steps[0] = {"fade", "", StepJson("0"), StepJson("1"), 0.5f, 0, Ease::Linear, false};
  show.steps[1] = {"scale", "inner", StepJson("0.5"), StepJson("[1, 2]"), 0.5f, 0, Ease::Linear, false};
  // The empty start value means that the move begins wherever the node is at that moment.
  show.steps[2] = {"move", "", Json(), StepJson("[0, -40]"), 0.25f, 0, Ease::Linear, true};  // after the fade
  a->states["show"] = show;
  int done = 0;
  // Play returns the total length: 0.5 for the parallel pair plus 0.25 for the chained move.
  EXPECT_FLOAT_EQ(a->Play("show", [&] { ++done; }), 0.75f);
  auto* group = panel->GetComponent<ui::CanvasGroup>();
  ASSERT_NE(group, nullptr) << "a fade adds the group it drives";
  EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "first values apply at once";
  a->Advance(0.25f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  Vector3 s = panel->transform()->Find("inner")->localScale();
  // Halfway from 0.5 to [1, 2]: the single start number counts for both axes, giving 0.75 and
  // 1.25.
  EXPECT_NEAR(s.x, 0.75f, 1e-4f);
  EXPECT_NEAR(s.y, 1.25f, 1e-4f);
  EXPECT_EQ(panel->transform()->localPosition().y, 0.0f) << "the chained move has not started";
  // The move has run for 0.625 - 0.5 = 0.125 of its 0.25 seconds, so it is at half of -40.
  a->Advance(0.375f);  // 0.625: the move is half way, from where the node was
  EXPECT_NEAR(panel->transform()->localPosition().y, -20.0f, 1e-3f);
  EXPECT_EQ(done, 0);
  // This reaches 0.825, past the end at 0.75. The values must stop at their targets and the
  // callback must run exactly once.
  a->Advance(0.2f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_NEAR(panel->transform()->localPosition().y, -40.0f, 1e-3f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  // An unknown state is answered with a negative length, which cannot be confused with a real
  // duration.
  EXPECT_LT(a->Play("missing"), 0.0f);

  // A looping state keeps going; the engine drives it on unscaled time, so a paused game still animates.
  ui::AnimState pulse;
  pulse.loop = true;
  pulse.steps.push_back({"rotate", "", StepJson("0"), StepJson("90"), 1.0f, 0, Ease::Linear, false});
  a->states["pulse"] = pulse;
  a->Play("pulse");
  e.time().timeScale = 0;
  e.RunFrames(90);  // 1.5 s
  EXPECT_TRUE(a->IsPlaying());
  // After 1.5 seconds the loop is halfway through its second round, and half of 90 is 45.
  EXPECT_NEAR(panel->transform()->localRotation(), 45.0f, 1.0f);
}

TEST(UiSprites, FilledImagesCutTheSprite) {
  Engine e(test::TestConfig());
  GameObject* canvas = e.CreateObject("canvas");
  auto* c = canvas->AddComponent<ui::UICanvas>();
  // The node sits at the canvas origin with the size of the bar, so vertex positions can be read
  // as positions within the image.
  GameObject* n = test::UiNode(e, "bar", canvas->transform(), {0, 0}, {0, 0}, {512, 48}, {0, 0});
  auto* img = n->AddComponent<ui::Image>();
  img->sprite = "bar_fill_hp";
  img->type = ui::ImageType::Filled;
  test::RecordingCanvas rc;
  // The origin picks the side from which filling starts. With a quarter filled from the right, the
  // visible part begins at 512 * 0.75 = 384.
  struct Case { ui::FillMethod m; int origin; float fill; float minX, maxX, minY, maxY; } cases[] = {
      {ui::FillMethod::Horizontal, 0, 0.25f, 0, 128, 0, 48},
      {ui::FillMethod::Horizontal, 1, 0.25f, 384, 512, 0, 48},
      {ui::FillMethod::Vertical, 0, 0.5f, 0, 512, 0, 24},
      {ui::FillMethod::Radial, 0, 0.25f, 256, 512, 24, 48},  // clockwise from the top: the upper right quarter
  };
  for (auto& k : cases) {
    img->fillMethod = k.m;
    img->fillOrigin = k.origin;
    img->fillAmount = k.fill;
    rc.Reset();
    c->Draw(rc);
    ASSERT_FALSE(rc.vertices.empty());
    // Checks that nothing sticks out of the filled part, with a little slack for rounding.
    for (auto& v : rc.vertices) {
      EXPECT_GE(v.pos.x, k.minX - 0.01f);
      EXPECT_LE(v.pos.x, k.maxX + 0.01f);
      EXPECT_LE(v.pos.y, k.maxY + 0.01f);
      EXPECT_GE(v.pos.y, k.minY - 0.01f);
    }
  }
  img->fillAmount = 0;
  rc.Reset();
  c->Draw(rc);
  EXPECT_TRUE(rc.vertices.empty());
  // Grayscale and tint reach every vertex.
  img->type = ui::ImageType::Simple;
  img->grayscale = true;
  img->color = Color{1, 1, 1, 0.5f};
  rc.Reset();
  c->Draw(rc);
  for (auto& v : rc.vertices) {
    EXPECT_NEAR(v.color.r, v.color.g, 1e-4f);
    EXPECT_NEAR(v.color.g, v.color.b, 1e-4f);
    // An upper bound, because the sprite's own colours may already be partly transparent.
    EXPECT_LE(v.color.a, 0.5f + 1e-4f);
  }
}

TEST(UiSprites, BrokenSpritesAreNamedAndDrawNothing) {
  std::string root = ::testing::TempDir() + "/ui_sprites";
  std::filesystem::create_directories(root + "/Sprites");
  // The temporary stream is destroyed at the end of the statement, so each file is complete before
  // the library looks for it.
  auto write = [&](const char* name, const char* body) { std::ofstream(root + "/Sprites/" + name + ".json") << body; };
  // Two faulty layers in one file, to show that the first error does not hide those in the next
  // layer.
  write("bad_shape", R"({"size": [10, 10], "layers": [{"shape": "blob"}, {"shape": "rect", "rect": [0, 0, 1], "fill": "#12"}]})");
  write("no_size", R"({"layers": []})");
  // A sprite that includes itself must be reported instead of recursing without end.
  write("self", R"({"size": [10, 10], "layers": [{"shape": "sprite", "name": "self"}]})");
  write("good", R"({"size": [10, 10], "layers": [{"shape": "sprite", "name": "inner", "rect": [0, 0, 5, 5]}]})");
  write("inner", R"({"size": [2, 2], "layers": [{"shape": "rect", "rect": [0, 0, 2, 2], "fill": "#FF0000"}]})");
  ResourceStore store(root);
  sprites::SpriteLibrary lib;
  // The library is handed a pointer; the store is declared first and so outlives it.
  lib.SetStore(&store);
  struct Case { const char* name; std::vector<const char*> says; } cases[] = {
      {"bad_shape", {"layers[0].shape: unknown shape \"blob\"", "layers[1].rect: expected [x, y, w, h]", "layers[1].fill"}},
      {"no_size", {"size: expected [width, height]"}},
      {"self", {"includes itself"}},
      {"missing", {"not found"}},
  };
  for (auto& c : cases) {
    // A fresh list per case, so that a message from an earlier sprite cannot satisfy a later
    // check.
    AssetErrors errors;
    EXPECT_EQ(lib.Load(c.name, errors), nullptr) << c.name;
    for (auto* s : c.says) EXPECT_NE(errors.Join().find(s), std::string::npos) << c.name << ": " << errors.Join();
  }
  AssetErrors errors;
  const sprites::VectorSprite* g = lib.Load("good", errors);
  ASSERT_NE(g, nullptr) << errors.Join();
  test::RecordingCanvas rc;
  g->Draw(rc, {0, 0, 100, 100});
  float maxX = 0;
  for (auto& v : rc.vertices) maxX = std::max(maxX, v.pos.x);
  // The inner sprite is stretched to 5 of the parent's 10 units, and the parent is drawn 100 wide,
  // so the right edge is at 50.
  EXPECT_NEAR(maxX, 50, 0.01f) << "an inlined sprite fills its rect inside the parent";

  // Drawing a missing sprite logs once and draws nothing.
  std::string logged;
  log::SetCapture(&logged);
  EXPECT_EQ(lib.Get("missing_too"), nullptr);
  EXPECT_EQ(lib.Get("missing_too"), nullptr);
  // Ends the capture before the local string it writes to goes away.
  log::SetCapture(nullptr);
  size_t first = logged.find("missing_too");
  ASSERT_NE(first, std::string::npos);
  // The search starts inside the first message, behind its opening word, so only a second message
  // can match. The longer pattern ignores further mentions of the bare name.
  EXPECT_EQ(logged.find("sprite \"missing_too\"", first + 1), std::string::npos) << logged;
}

TEST(UiSprites, RankBadgesForEveryRank) {
  Engine e(test::TestConfig());
  auto& lib = sprites::SpriteLibrary::Of(e);
  // The position in this list is the rank number, so the order must match RankBadgeSprite.
  const char* letters[] = {"D", "C", "B", "A", "S", "SS", "L", "SL", "Z"};
  for (int r = 0; r < 9; ++r) {
    EXPECT_EQ(sprites::RankBadgeSprite(r), std::string("rank_") + letters[r]);
    AssetErrors errors;
    const auto* s = lib.Load(sprites::RankBadgeSprite(r), errors);
    ASSERT_NE(s, nullptr) << errors.Join();
    // Guards the back() call below, which is undefined on an empty list.
    ASSERT_FALSE(s->labels.empty());
    EXPECT_EQ(s->labels.back().text, letters[r]);
  }
}

TEST(UiSprites, OddShapesNeverBreakDrawing) {
  // Odd but well-formed layers parse (or are reported) and draw without faults.
  const char* layers[] = {
      R"({"shape": "roundrect", "rect": [10, 10, -20, -5], "radius": 8, "fill": "#FFFFFF"})",
      R"({"shape": "polygon", "points": [[0, 0], [0, 0], [0, 0]], "fill": "#FFFFFF", "stroke": {"color": "#000000", "width": 2}})",
      R"({"shape": "star", "center": [5, 5], "outer": 4, "inner": 9, "points": 9999, "fill": "#FFFFFF"})",
      R"({"shape": "polyline", "points": [[1, 1]], "width": 3})",
      R"({"shape": "circle", "center": [5, 5], "radius": -3, "fill": {"linear": ["#FF0000", "#00FF00"], "angle": 45}})",
      R"({"shape": "ring", "center": [5, 5], "radius": 4, "width": 2, "sweep": -720, "glow": "#FFFFFF"})",
      R"({"shape": "polygon", "points": [[0, 0], [10, 0], [0, 10], [10, 10]], "fill": "#FFFFFF"})",
      R"({"shape": "text", "text": "", "size": 0})",
      R"({"shape": "rect", "rect": "wide", "fill": 7})",
      R"({"shape": "sprite", "name": 3})",
      R"([1, 2, 3])",
  };
  test::RecordingCanvas rc;
  for (const char* l : layers) {
    // Wraps the layer in a minimal 10 x 10 sprite, so that each oddity is tested by itself.
    Json j = Json::parse(std::string(R"({"size": [10, 10], "layers": [)") + l + "]}");
    sprites::VectorSprite s;
    AssetErrors errors;
    // The errors are not checked: a layer may be accepted or reported, and what was parsed is
    // drawn either way.
    sprites::ParseSprite(j, "odd.json", nullptr, s, errors);
    s.Draw(rc, {0, 0, 100, 100});
    sprites::ClipPolygon clip;
    // A triangle over the lower left half of the 50 x 50 corner, so the second draw also sends the
    // shapes through clipping.
    clip.Add({0, 0});
    clip.Add({50, 0});
    clip.Add({0, 50});
    sprites::SpriteDrawOptions o;
    // The options hold a pointer and a count, so clip has to stay alive until Draw returns.
    o.clips = &clip;
    o.clipCount = 1;
    s.Draw(rc, {0, 0, 100, 100}, o);
    // The recorder still holds both draws here. Repeated points and zero sizes can lead to
    // divisions by zero, which would show up as infinite or NaN positions.
    for (auto& v : rc.vertices) {
      EXPECT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y)) << l;
    }
    rc.Reset();
  }
}
