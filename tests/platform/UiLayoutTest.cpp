/*
 * Checks where the layout code puts things, as exact rectangles on a 1280 x 720 canvas, and how
 * marked-up text is split into runs and drawn. The tests build a small tree, call Layout or Draw
 * on the canvas directly instead of stepping frames, and compare with numbers worked out by hand.
 * Rectangles are x, y, width, height from the bottom-left corner with y pointing up.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using namespace ink;
using ui::RectTransform;

namespace {
struct LayoutCase {
  const char* what;
  Vector2 amin, amax, pivot, pos, size;
  Rect expect;
};
// Compares within 0.01 to absorb float rounding; what names the failing case in the message.
void ExpectRect(Rect a, Rect b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
  EXPECT_NEAR(a.w, b.w, 0.01f) << what;
  EXPECT_NEAR(a.h, b.h, 0.01f) << what;
}
}  // namespace

TEST(UiLayout, AnchorsPivotsAndStretching) {
  // The size is the anchor span times the parent's size plus sizeDelta, and the pivot point then
  // sits at its anchor point plus pos. For the right half: width 0.5 * 1280 - 20 = 620, and x =
  // 640 + 10 = 650. For the top-right corner: x = 1280 - 10 - 200 = 1070, and y = 720 - 10 - 100 =
  // 610.
  const LayoutCase cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"top-right corner, pivot on the corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610, 200, 100}},
      {"bottom-left, pivot centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 40}, {120, 80}, {0, 0, 120, 80}},
      {"full stretch with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80}, {0, 20, 1280, 80}},
      {"right half, pivot off centre", {0.5f, 0}, {1, 1}, {0, 0}, {10, 0}, {-20, 0}, {650, 0, 620, 720}},
  };
  Engine e(test::TestConfig());
  GameObject* root = e.CreateObject("canvas");
  auto* canvas = root->AddComponent<ui::UICanvas>();
  // The nodes of earlier cases stay on the canvas; siblings do not influence each other without a
  // layout group.
  for (const auto& c : cases) {
    GameObject* n = e.CreateObject(c.what, root->transform());
    auto* rt = RectTransform::Of(n);
    rt->anchorMin = c.amin;
    rt->anchorMax = c.amax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.pos;
    rt->sizeDelta = c.size;
    canvas->Layout();
    ExpectRect(rt->canvasRect(), c.expect, c.what);
  }
}

TEST(UiLayout, NestedParentsOffsetsAndScale) {
  Engine e(test::TestConfig());
  GameObject* root = e.CreateObject("canvas");
  auto* canvas = root->AddComponent<ui::UICanvas>();
  GameObject* panel = test::UiNode(e, "panel", root->transform(), {0, 0}, {100, 100}, {400, 200}, {0, 0});
  GameObject* right = e.CreateObject("right", panel->transform());
  auto* rr = RectTransform::Of(right);
  // The panel spans x 100 to 500, so its right half starts at 100 + 200 = 300 and is 200 wide.
  rr->anchorMin = {0.5f, 0};
  rr->anchorMax = {1, 1};
  rr->sizeDelta = {0, 0};
  canvas->Layout();
  ExpectRect(rr->canvasRect(), {300, 100, 200, 200}, "child stretched over the right half");

  // The notch inset of the battle HUD: offsets pull a stretched rect in on both sides.
  GameObject* inset = e.CreateObject("inset", root->transform());
  auto* ri = RectTransform::Of(inset);
  ri->SetOffsetMin({50, 0});
  // The maximum offset is negative to pull inward: 1280 - 50 - 50 = 1180.
  ri->SetOffsetMax({-50, 0});
  canvas->Layout();
  ExpectRect(ri->canvasRect(), {50, 0, 1180, 720}, "offsetMin/offsetMax");
  EXPECT_EQ(ri->offsetMin(), (Vector2{50, 0}));

  // Scaling the panel (an animator would) scales its children about the panel's pivot.
  panel->transform()->SetLocalScale({2, 2, 1});
  canvas->Layout();
  ExpectRect(rr->canvasRect(), {500, 100, 400, 400}, "scaled parent");
  // The transform's position is an extra offset on top of the layout.
  panel->transform()->SetLocalScale({1, 1, 1});
  panel->transform()->SetLocalPosition({0, -1000000, 0});
  canvas->Layout();
  // The tolerance is wide because a float near one million has steps of 1/16.
  EXPECT_NEAR(rr->canvasRect().y, 100 - 1000000, 1);
}

TEST(UiLayout, LayoutGroupsPlaceChildren) {
  Engine e(test::TestConfig());
  GameObject* root = e.CreateObject("canvas");
  auto* canvas = root->AddComponent<ui::UICanvas>();
  GameObject* row = test::UiNode(e, "row", root->transform(), {0, 0}, {0, 0}, {300, 100}, {0, 0});
  auto* h = row->AddComponent<ui::HorizontalLayoutGroup>();
  h->padding = 10;
  h->spacing = 5;
  h->childAlignment = ui::ChildAlignment::MiddleLeft;
  std::vector<RectTransform*> kids;
  // The centre anchors are deliberately wrong for a row; the group has to override them.
  for (int i = 0; i < 3; ++i) kids.push_back(RectTransform::Of(test::UiNode(e, "k", row->transform(), {0.5f, 0.5f}, {}, {50, 40})));
  canvas->Layout();
  // Inside the padding 80 units of height remain, so a 40-high child is centred at y = 10 + 20 =
  // 30.
  ExpectRect(kids[0]->canvasRect(), {10, 30, 50, 40}, "first");
  // Two children and two gaps come first: 10 + 2 * (50 + 5) = 120.
  ExpectRect(kids[2]->canvasRect(), {120, 30, 50, 40}, "third");
  // Inactive children take no room; expanding shares the free width and stays stable frame to frame.
  kids[1]->gameObject()->SetActive(false);
  h->childForceExpandWidth = true;
  h->childForceExpandHeight = true;
  canvas->Layout();
  // The second pass starts from the rectangles the first one wrote and must not widen them again.
  canvas->Layout();
  // The free width is 300 - 2 * 10 - 5 = 275, shared by two children: 137.5 each. The last one
  // therefore starts at 10 + 137.5 + 5 = 152.5.
  ExpectRect(kids[0]->canvasRect(), {10, 10, 137.5f, 80}, "expanded first");
  ExpectRect(kids[2]->canvasRect(), {152.5f, 10, 137.5f, 80}, "expanded last");

  GameObject* grid = test::UiNode(e, "grid", root->transform(), {0, 0}, {0, 0}, {200, 200}, {0, 0});
  auto* g = grid->AddComponent<ui::GridLayoutGroup>();
  g->cellSize = {40, 30};
  g->gridSpacing = {10, 5};
  g->columns = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(RectTransform::Of(test::UiNode(e, "c", grid->transform(), {0, 0}, {}, {1, 1})));
  canvas->Layout();
  // Rows fill from the top: 200 - 30 = 170.
  ExpectRect(cells[0]->canvasRect(), {0, 170, 40, 30}, "grid first, upper left");
  // Index 4 with 3 columns is row 1, column 1: x = 40 + 10 = 50 and y = 170 - 5 - 30 = 135.
  ExpectRect(cells[4]->canvasRect(), {50, 135, 40, 30}, "grid fifth: second row, second column");
}

TEST(UiRichText, Spans) {
  const Color W = Color::White(), R = Color::FromHex(0xFF0000), B = Color::FromHex(0x0000FF);
  // Input and the runs expected from it, each with text, colour and boldness. Unknown tags, bad
  // hex digits and stray closing tags stay in the text as written, while an unclosed span lasts to
  // the end.
  struct Case {
    const char* in;
    std::vector<ui::TextRun> out;
  } cases[] = {
      {"plain", {{"plain", W, false}}},
      {"a<color=#FF0000>b</color>c", {{"a", W, false}, {"b", R, false}, {"c", W, false}}},
      {"<color=#00FF0080>x</color>", {{"x", Color::FromHex(0x00FF0080, true), false}}},
      {"<color=#FF0000>r<color=#0000FF>b</color>r</color>", {{"r", R, false}, {"b", B, false}, {"r", R, false}}},
      {"<color=#FF0000>open to the end", {{"open to the end", R, false}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", W, false}}},
      {"</color>stray", {{"</color>stray", W, false}}},
      {"a <b>bold</b> b", {{"a ", W, false}, {"bold", W, true}, {" b", W, false}}},
      {"<size=30>kept</size>", {{"<size=30>kept</size>", W, false}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", W, false}}},
      {"", {}},
  };
  // One vector serves all cases, so the parser must replace its contents; leftovers would show up
  // in the empty case at the end.
  std::vector<ui::TextRun> runs;
  for (auto& c : cases) {
    ui::ParseRichText(c.in, W, false, runs);
    EXPECT_EQ(runs, c.out) << c.in;
  }
  EXPECT_EQ(ui::StripRichText("Win <color=#FFC83D>500</color> coins"), "Win 500 coins");
  // Spans nested deeper than anyone writes still close back to the right colours.
  std::string deep, want;
  // Even levels are red and odd ones blue, which makes level 19, the innermost, blue.
  for (int i = 0; i < 20; ++i) deep += i % 2 ? "<color=#0000FF>" : "<color=#FF0000>";
  deep += "x";
  // A letter after each closing tag gives every level a run of its own: the x plus 20 letters make
  // 21 runs.
  for (int i = 0; i < 20; ++i) deep += std::string("</color>") + static_cast<char>('a' + i);
  std::vector<ui::TextRun> deepRuns;
  ui::ParseRichText(deep, W, false, deepRuns);
  ASSERT_EQ(deepRuns.size(), 21u);
  EXPECT_EQ(deepRuns[0].color, B);  // the innermost, 20th span
  // After i + 1 closings the innermost open level is 18 - i, which is even exactly when i is, so
  // even i means red.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(deepRuns[static_cast<size_t>(i) + 1].color, i % 2 ? B : R) << i;
  EXPECT_EQ(deepRuns[20].color, W);  // all closed
}

TEST(UiRichText, TextLaysOutRunsInItsRect) {
  Engine e(test::TestConfig());
  GameObject* root = e.CreateObject("canvas");
  auto* canvas = root->AddComponent<ui::UICanvas>();
  GameObject* n = test::UiNode(e, "label", root->transform(), {0, 0}, {0, 0}, {400, 100}, {0, 0});
  auto* t = n->AddComponent<ui::Text>();
  t->text = "ab<color=#FF0000>cd</color>";
  t->fontSize = 20;
  t->align = gfx::HAlign::Center;
  t->valign = gfx::VAlign::Middle;
  test::RecordingCanvas rc;
  canvas->Draw(rc);
  ASSERT_EQ(rc.texts.size(), 2u);
  // NullCanvas measures 0.55 * size per byte: 4 chars = 44 wide, centred in 400.
  EXPECT_NEAR(rc.texts[0].pos.x, 178, 0.01f);
  // The first run "ab" is 2 * 11 = 22 wide, so the second starts at 178 + 22 = 200.
  EXPECT_NEAR(rc.texts[1].pos.x, 200, 0.01f);
  EXPECT_EQ(rc.texts[1].style.color, Color::FromHex(0xFF0000));
  EXPECT_NEAR(rc.texts[0].pos.y, 60, 0.01f);  // top of a 20-high line centred in 100

  // Wrapping breaks at spaces and stacks lines downward.
  t->text = "one two three four";
  t->wrap = true;
  RectTransform::Of(n)->sizeDelta = {70, 100};
  // The recorder accumulates over draws, so the earlier calls are dropped first.
  rc.Reset();
  canvas->Draw(rc);
  // At 11 units per byte, "one two" needs 77 and does not fit in 70, so each word gets its own
  // line.
  ASSERT_GE(t->lastLayout().size(), 3u);
  for (auto& p : t->lastLayout()) EXPECT_LE(p.box.w, 70.5f) << p.text;
  EXPECT_GT(t->lastLayout()[0].box.y, t->lastLayout()[1].box.y);
}
