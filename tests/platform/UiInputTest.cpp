/*
 * Drives the UI through queued pointer and wheel events and checks who receives them, from
 * overlapping buttons and stacked canvases to toggles and a recycling scroll list. Events go in
 * through the helpers, which step a frame per batch, and results are read back from listener logs,
 * widget states and recorded vertices. The last two tests leave input aside: they validate the
 * shipped templates with the sprites they name, and check that a broken template reports its
 * faults by field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/input/Controls.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace ink;
using input::EventType;

namespace {

// Shared setup for the pointer tests: an engine, one root canvas, and a log to which the buttons
// add their names in click order.
struct Screen {
  Engine e{test::TestConfig()};
  GameObject* canvas = nullptr;
  std::vector<std::string> clicks;

  Screen() {
    canvas = e.CreateObject("canvas");
    canvas->AddComponent<ui::UICanvas>();
  }
  // The pivot is the bottom-left corner here, so pos and size give the clickable area directly:
  // {100, 100} with {200, 100} covers x 100 to 300 and y 100 to 200. The listener captures this,
  // so the Screen has to stay in place while its buttons can be clicked.
  ui::Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = test::UiNode(e, name, parent, {0, 0}, pos, size, {0, 0});
    go->AddComponent<ui::Image>()->color = Color::FromHex(0x3366FF);
    auto* b = go->AddComponent<ui::Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
};

}  // namespace

TEST(UiHitTest, TopMostTargetTakesTheClick) {
  Screen s;
  Transform* root = s.canvas->transform();
  s.MakeButton("under", root, {100, 100}, {200, 100});
  // The later sibling lies on top. The two share x 150 to 300 and y 120 to 200.
  auto* over = s.MakeButton("over", root, {150, 120}, {200, 100});
  // A label on top that is no raycast target lets pointers through.
  GameObject* label = test::UiNode(s.e, "label", root, {0, 0}, {100, 100}, {400, 200}, {0, 0});
  // The label spans x 100 to 500 and y 100 to 300, so both clicks below pass through it.
  label->AddComponent<ui::Text>()->text = "hello";
  s.e.Step();

  test::Click(s.e, {160, 130});  // where both buttons overlap
  test::Click(s.e, {110, 110});  // only the lower one
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"over", "under"}));

  // A group that does not block raycasts lets pointers through its subtree.
  auto* g = over->gameObject()->AddComponent<ui::CanvasGroup>();
  g->blocksRaycasts = false;
  test::Click(s.e, {160, 130});
  EXPECT_EQ(s.clicks.back(), "under");
  // A non-interactable group still catches the pointer, but nothing is clicked.
  g->blocksRaycasts = true;
  // The button's own interactable flag is left alone; the group by itself is enough to turn its
  // state to Disabled. The click must not fall through to the lower button either.
  g->interactable = false;
  s.clicks.clear();
  test::Click(s.e, {160, 130});
  EXPECT_TRUE(s.clicks.empty());
  EXPECT_EQ(over->state(), ui::Selectable::State::Disabled);
}

TEST(UiHitTest, OverlayAndHigherCanvasBlockWhatLiesUnder) {
  Screen s;
  s.MakeButton("menu", s.canvas->transform(), {100, 100}, {200, 100});
  // A dialog canvas created first but sorted above.
  GameObject* dialogCanvas = s.e.CreateObject("dialogs");
  dialogCanvas->AddComponent<ui::UICanvas>()->sortingOrder = 10;
  GameObject* overlay = s.e.CreateObject("overlay", dialogCanvas->transform());
  // Stretching makes the overlay fill its canvas, so it also covers points far away from the ok
  // button.
  ui::RectTransform::Of(overlay)->Stretch();
  overlay->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.6f};
  s.MakeButton("ok", overlay->transform(), {600, 300}, {120, 60});
  s.e.Step();

  test::Click(s.e, {150, 150});
  EXPECT_TRUE(s.clicks.empty()) << "the overlay covers the menu button";
  test::Click(s.e, {650, 320});
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"ok"}));
  // Hiding the overlay takes ok with it. The dialog canvas is still active and sorted higher, but
  // an empty canvas blocks nothing.
  overlay->SetActive(false);
  test::Click(s.e, {150, 150});
  EXPECT_EQ(s.clicks.back(), "menu");
}

TEST(UiHitTest, NestedCanvasDrawsOnceWithItsOwnOrder) {
  Screen s;
  GameObject* inner = s.e.CreateObject("innerCanvas", s.canvas->transform());
  // The inner canvas is a child of the outer one but sorts by its own order, which is what lets it
  // win over a later sibling with the same rectangle.
  inner->AddComponent<ui::UICanvas>()->sortingOrder = 5;
  s.MakeButton("nested", inner->transform(), {100, 100}, {100, 100});
  s.MakeButton("outer", s.canvas->transform(), {100, 100}, {100, 100});  // later sibling, but a lower canvas
  s.e.Step();
  test::Click(s.e, {150, 150});
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"nested"}));
  test::RecordingCanvas rc;
  s.e.Service<gfx::RenderSystem>().Render(rc);
  // Two solid button quads and the clear/background fills: the nested one is not drawn twice.
  size_t blue = 0;
  // The button colour 0x3366FF has red 0.2 and blue 1.0, and the thresholds leave room for the
  // hover tint.
  for (auto& v : rc.vertices) blue += (v.color.b > 0.9f && v.color.r < 0.3f) ? 1 : 0;  // hover tints one of them
  // Two quads of two triangles with three vertices each make 12. If the outer canvas also drew the
  // nested button, there would be 18.
  EXPECT_EQ(blue, 12u);
}

TEST(UiHitTest, PressStatesHoverAndReleaseOutside) {
  Screen s;
  auto* b = s.MakeButton("b", s.canvas->transform(), {100, 100}, {200, 100});
  b->normalSprite = "button_primary";
  b->pressedSprite = "button_primary_pressed";
  auto* img = b->GetComponent<ui::Image>();
  int hooked = 0;
  // The hook is static and shared by all buttons, and this one refers to a local counter.
  ui::Button::SetClickHook([&](ui::Button&) { ++hooked; });
  s.e.Step();
  test::StepWith(s.e, {test::Pointer(EventType::PointerMove, {150, 150})});
  EXPECT_EQ(b->state(), ui::Selectable::State::Highlighted);
  test::StepWith(s.e, {test::Pointer(EventType::PointerDown, {150, 150})});
  EXPECT_EQ(b->state(), ui::Selectable::State::Pressed);
  EXPECT_LT(b->rectTransform()->lookScale, 1.0f);
  EXPECT_EQ(img->sprite, "button_primary_pressed");
  // Sliding off and releasing outside cancels the click.
  test::StepWith(s.e, {test::Pointer(EventType::PointerMove, {600, 600}), test::Pointer(EventType::PointerUp, {600, 600})});
  EXPECT_TRUE(s.clicks.empty());
  EXPECT_EQ(b->state(), ui::Selectable::State::Normal);
  EXPECT_EQ(img->sprite, "button_primary");
  img->sprite = "button_green";  // code changes the look; the button keeps it until its state changes
  s.e.Step();
  EXPECT_EQ(img->sprite, "button_green");
  // A click runs the shared hook first, then the listeners; a non-interactable button does neither.
  test::Click(s.e, {150, 150});
  EXPECT_EQ(hooked, 1);
  EXPECT_EQ(s.clicks.size(), 1u);
  b->interactable = false;
  test::Click(s.e, {150, 150});
  EXPECT_EQ(hooked, 1);
  // Cleared before hooked goes out of scope; otherwise a click in a later test would call into a
  // dead local.
  ui::Button::SetClickHook(nullptr);
}

TEST(UiHitTest, TogglesFlipAndGroupsKeepOneOn) {
  Screen s;
  auto* group = s.canvas->AddComponent<ui::ToggleGroup>();
  std::vector<ui::Toggle*> t;
  std::vector<bool> changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles start at x 100, 300 and 500 and are 100 wide, so a click at x 350 lands in the
    // second.
    GameObject* go = test::UiNode(s.e, "t", s.canvas->transform(), {0, 0}, {100.0f + 200 * static_cast<float>(i), 100}, {100, 50}, {0, 0});
    go->AddComponent<ui::Image>();
    auto* tg = go->AddComponent<ui::Toggle>();
    tg->group = group;
    // The three toggles write to one list, so it also shows the order in which they changed.
    tg->AddListener([&](bool on) { changes.push_back(on); });
    t.push_back(tg);
  }
  // The second argument turns off the notification: the two entries expected after the click leave
  // no room for one from here.
  t[0]->SetIsOn(true, false);
  s.e.Step();
  test::Click(s.e, {350, 120});  // the second one
  EXPECT_TRUE(t[1]->isOn);
  EXPECT_FALSE(t[0]->isOn) << "the group switched the first one off";
  // The old toggle reports off before the new one reports on, so a listener does not see two on at
  // once.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  test::Click(s.e, {350, 120});
  EXPECT_TRUE(t[1]->isOn) << "the group does not allow none";
  group->allowSwitchOff = true;
  test::Click(s.e, {350, 120});
  EXPECT_FALSE(t[1]->isOn);
}

TEST(UiScrollList, ThousandRowsKeepOnlyVisibleCells) {
  Screen s;
  GameObject* list = test::UiNode(s.e, "list", s.canvas->transform(), {0, 0}, {100, 100}, {250, 224}, {0, 0});
  list->SetActive(false);  // fields first, as a template would
  auto* sl = list->AddComponent<ui::ScrollList>();
  sl->cellTemplate = "UI/Cells/DemoRow";
  sl->cellSize = 52;
  sl->spacing = 6;
  sl->padding = 8;
  sl->count = 1000;
  sl->labelFormat = "Row {0}";
  list->SetActive(true);
  std::vector<int> bound;
  // Records each row bound from here on; a row that scrolls out and returns may appear more than
  // once.
  sl->onBindCell = [&](GameObject*, int row) { bound.push_back(row); };
  s.e.RunFrames(2);

  // A row takes 52 + 6 = 58 units. 224 / 58 is 3 in integer division, and 2 more allow for a cut
  // row at either end, so 5 in all.
  const int visible = 224 / 58 + 2;  // rows that can show at once, partly cut ones included
  auto label = [&](int row) {
    // A row without a cell gives null; the placeholder turns that into a readable mismatch instead
    // of a crash.
    GameObject* c = sl->CellForRow(row);
    return c ? c->GetComponentInChildren<ui::Text>()->text : std::string("<none>");
  };
  EXPECT_LE(sl->liveCellCount(), visible);
  EXPECT_EQ(label(0), "Row 0");
  // Row 10 would start 8 + 10 * 58 = 588 units down, well beyond the 224-unit view.
  EXPECT_EQ(sl->CellForRow(10), nullptr);

  // Drag up by 300 units over several moves: later rows come into view.
  test::StepWith(s.e, {test::Pointer(EventType::PointerDown, {200, 150})});
  for (int i = 1; i <= 6; ++i) test::StepWith(s.e, {test::Pointer(EventType::PointerMove, {200, 150.0f + 50 * static_cast<float>(i)})});
  test::StepWith(s.e, {test::Pointer(EventType::PointerUp, {200, 450})});
  // A lower bound only, since the release may add some fling to the 300 dragged.
  EXPECT_GE(sl->scrollPosition(), 300.0f);
  int first = sl->firstVisibleRow();
  // Row 4 ends at 8 + 4 * 58 + 52 = 292, which is above a scroll of 300, while row 5 spans 298 to
  // 350 and is still partly in view.
  EXPECT_GE(first, 5);
  EXPECT_EQ(label(first), "Row " + std::to_string(first));
  EXPECT_EQ(sl->CellForRow(0), nullptr);

  // The wheel scrolls too (down = later rows).
  s.e.RunFrames(120);  // let the fling settle
  float before = sl->scrollPosition();
  input::Event w = test::Pointer(EventType::Wheel, {200, 200});
  w.delta = {0, -2};
  test::StepWith(s.e, {w});
  // Two wheel units move the list by 160, limited to the end of the content. The position is read
  // again after the fling so that leftover motion does not blur the sum.
  EXPECT_NEAR(sl->scrollPosition(), std::min(before + 160, sl->maxScroll()), 0.01f);

  // All the way down: the last row shows, and still only a screenful of cells was ever made.
  sl->SetScrollPosition(1e9f);
  s.e.Step();
  EXPECT_EQ(sl->lastVisibleRow(), 999);
  EXPECT_EQ(label(999), "Row 999");
  EXPECT_LE(sl->liveCellCount(), visible);
  // This counts cells ever created, not those alive now. At most 6 for 1000 rows means that cells
  // are reused.
  EXPECT_LE(sl->cellsCreated(), visible + 1);
  EXPECT_GT(bound.size(), 20u);  // cells were rebound as they scrolled past

  // Cells sit inside the viewport in row order.
  auto* c998 = sl->CellForRow(998);
  auto* c999 = sl->CellForRow(999);
  ASSERT_TRUE(c998 && c999);
  // With y pointing up, the earlier row has the larger y.
  EXPECT_GT(ui::RectTransform::Of(c998)->canvasRect().y, ui::RectTransform::Of(c999)->canvasRect().y);
  // The viewport's bottom edge is at 100, and the padding of 8 stays free below the last row.
  EXPECT_NEAR(ui::RectTransform::Of(c999)->canvasRect().y, 100 + 8, 0.5f);
}

TEST(UiTemplates, DemoScreenLoadsAndEverySpriteItNamesExists) {
  Engine e(test::TestConfig());
  auto& store = sprites::ContentStore(e);
  for (const char* path : {"UI/UIKitDemo", "UI/TouchControls", "UI/Cells/DemoRow"}) {
    AssetErrors errors;
    EXPECT_TRUE(store.Validate(e, path, errors)) << errors.Join();
    const Json* j = store.LoadJson(path, errors);
    // The walk below dereferences the tree, so a template that failed to load must end the test
    // here.
    ASSERT_NE(j, nullptr);
    // Every sprite name in the template resolves.
    std::vector<const Json*> stack{j};
    auto& lib = sprites::SpriteLibrary::Of(e);
    int named = 0;
    // Visits the whole tree with an explicit stack of pointers into it, so nesting depth and the
    // order of visits do not matter.
    while (!stack.empty()) {
      const Json* n = stack.back();
      stack.pop_back();
      if (n->is_object()) {
        for (auto& [k, v] : n->items()) {
          // Matches "sprite" itself and fields such as normalSprite or pressedSprite. An empty
          // name is skipped rather than looked up.
          if (v.is_string() && (k == "sprite" || k.ends_with("Sprite")) && !v.get<std::string>().empty()) {
            AssetErrors se;
            EXPECT_NE(lib.Load(v.get<std::string>(), se), nullptr) << path << " " << k << ": " << se.Join();
            ++named;
          }
          stack.push_back(&v);
        }
      } else if (n->is_array()) {
        for (auto& v : *n) stack.push_back(&v);
      }
    }
    // Without this, a walk that found no sprite fields would pass without having checked anything.
    EXPECT_GT(named, 0) << path;
  }
}

TEST(UiTemplates, BrokenWidgetFieldsAreNamed) {
  Engine e(test::TestConfig());
  ResourceStore store(::testing::TempDir() + "/ui_bad");
  std::filesystem::create_directories(store.root() + "/UI");
  {
    // The stream lives in its own block so that it is closed, and the text is on disk, before the
    // store reads the file.
    std::ofstream f(store.FilePath("UI/Bad"));
    f << R"({"name": "root", "components": [{"type": "UICanvas"}], "children": [
          {"name": "img", "components": [{"type": "Image", "imageType": "Sliced", "color": "red"}]},
          {"name": "anim", "components": [{"type": "UIAnimator", "states": {"show": {"steps": [
              {"tween": "spin", "to": 1}, {"tween": "fade", "to": 1, "ease": "Wobbly"}]}}}]}]})";
  }
  AssetErrors errors;
  // One bad field makes the whole instantiation return null, but parsing goes on: all four faults,
  // spread over two nodes, must be in the same report.
  EXPECT_EQ(store.Instantiate(e, "UI/Bad", nullptr, errors), nullptr);
  std::string all = errors.Join();
  EXPECT_NE(all.find("imageType: unknown value \"Sliced\""), std::string::npos) << all;
  EXPECT_NE(all.find("(Image).color: expected a colour"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown tween \"spin\""), std::string::npos) << all;
  EXPECT_NE(all.find("ease: unknown value \"Wobbly\""), std::string::npos) << all;
}
