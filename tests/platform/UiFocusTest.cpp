// Keyboard and gamepad focus: arrows and the d-pad move between the buttons a
// pointer could reach, Enter or pad A presses, and a dialog keeps the focus.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UISystem.h"

using namespace ink;
using input::EventType;

namespace {

// Each test gets its own engine, canvas and click log, because gtest builds a new fixture per
// test. The origin is at the bottom left, so a larger y is higher on the screen.
struct FocusScreen : ::testing::Test {
  Engine e{test::TestConfig()};
  GameObject* canvas = nullptr;
  std::vector<std::string> clicks;
  ui::UISystem* sys = nullptr;

  void SetUp() override {
    canvas = e.CreateObject("canvas");
    canvas->AddComponent<ui::UICanvas>();
    sys = &ui::UISystem::Of(e);
  }
  // The anchor is the parent's bottom-left corner and the pivot is UiNode's default centre, so pos
  // is the middle of the button: {200, 500} covers x 140 to 260 and y 470 to 530.
  ui::Button* Add(const std::string& name, Vector2 pos, Transform* parent = nullptr) {
    GameObject* go = test::UiNode(e, name, parent ? parent : canvas->transform(), {0, 0}, pos, {120, 60});
    go->AddComponent<ui::Image>();
    auto* b = go->AddComponent<ui::Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Down and up go into separate frames, so each call is one complete press and advances the
  // engine by two frames.
  void Key(const std::string& k) {
    test::StepWith(e, {test::Key(EventType::KeyDown, k)});
    test::StepWith(e, {test::Key(EventType::KeyUp, k)});
  }
  void Pad(const std::string& b) {
    test::StepWith(e, {test::Key(EventType::PadButtonDown, b)});
    test::StepWith(e, {test::Key(EventType::PadButtonUp, b)});
  }
  std::string Focused() { return sys->focused() ? sys->focused()->gameObject()->name() : "none"; }
};

}  // namespace

TEST_F(FocusScreen, ArrowsMoveToTheNearestButtonInLineAndEnterPresses) {
  //   A(200,500)   B(600,500)
  //   C(200,300)   D(620,280)
  Add("A", {200, 500});
  Add("B", {600, 500});
  Add("C", {200, 300});
  Add("D", {620, 280});
  e.Step();
  Key("right");
  EXPECT_EQ(Focused(), "A") << "the first press focuses the top-left button";
  EXPECT_TRUE(clicks.empty());
  Key("right");
  EXPECT_EQ(Focused(), "B");
  // D is 20 units out of line and 220 lower. C is only 200 lower but 400 to the side, so being in
  // line has to outweigh the smaller drop.
  Key("down");
  EXPECT_EQ(Focused(), "D");
  Key("left");
  EXPECT_EQ(Focused(), "C");
  Key("left");
  EXPECT_EQ(Focused(), "C") << "nothing further left: the focus stays";
  Key("return");
  EXPECT_EQ(clicks, (std::vector<std::string>{"C"}));
  Pad("dpup");
  EXPECT_EQ(Focused(), "A");
  Pad("a");
  EXPECT_EQ(clicks, (std::vector<std::string>{"C", "A"}));
}

TEST_F(FocusScreen, ADialogKeepsTheFocusAndEnterNeverPressesWhatItCovers) {
  ui::Button* under = Add("Under", {300, 300});
  under->defaultFocus = true;
  e.Step();
  Key("down");
  // The rest only means something if Under holds the focus before the dialog opens, hence an
  // assert.
  ASSERT_EQ(Focused(), "Under");
  // A dialog: a full-screen blocker with its own button on top.
  GameObject* dialog = test::UiNode(e, "Dialog", canvas->transform(), {0, 0}, {0, 0}, {1280, 720}, {0, 0});
  dialog->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.5f};
  // The dialog's corner sits at the canvas origin, so this position reads the same in canvas
  // units.
  Add("Ok", {600, 300}, dialog->transform());
  e.Step();
  // This one press moves the focus but clicks neither button; it takes a second press to activate
  // Ok.
  Key("return");
  EXPECT_TRUE(clicks.empty()) << "the covered button is not pressed";
  EXPECT_EQ(Focused(), "Ok") << "the focus moves into the dialog instead";
  // Under lies exactly 300 units to the left at the same height, so by position alone it would be
  // the target.
  Key("left");
  EXPECT_EQ(Focused(), "Ok") << "the button under the dialog cannot take the focus";
  Key("space");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(FocusScreen, CanvasesWithoutNavigationAreSkippedUnlessAGroupAsksForIt) {
  canvas->GetComponent<ui::UICanvas>()->navigation = false;
  Add("FightButton", {200, 200});
  e.Step();
  Key("up");
  EXPECT_EQ(Focused(), "none");
  GameObject* pause = test::UiNode(e, "Pause", canvas->transform(), {0, 0}, {0, 0}, {1280, 720}, {0, 0});
  // The group opts its subtree back in while the canvas flag stays false, so FightButton remains
  // out of reach.
  pause->AddComponent<ui::NavigationGroup>();
  Add("Resume", {600, 400}, pause->transform());
  e.Step();
  Key("up");
  EXPECT_EQ(Focused(), "Resume");
}

TEST_F(FocusScreen, APointerPressOrAHiddenButtonDropsTheFocus) {
  ui::Button* a = Add("A", {200, 400});
  Add("B", {600, 400});
  e.Step();
  Key("right");
  ASSERT_EQ(Focused(), "A");
  EXPECT_EQ(a->state(), ui::Selectable::State::Highlighted) << "focus shows like hover";
  // The point (20, 20) is outside both buttons, so a press on empty space is enough to drop the
  // focus.
  test::StepWith(e, {test::Pointer(EventType::PointerDown, {20, 20})});
  test::StepWith(e, {test::Pointer(EventType::PointerUp, {20, 20})});
  EXPECT_EQ(Focused(), "none");
  Key("right");
  ASSERT_EQ(Focused(), "A");
  // No frame runs between hiding the button and the next check, so the focus must read as gone
  // immediately.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Focused(), "none");
  Key("right");
  EXPECT_EQ(Focused(), "B");
}
