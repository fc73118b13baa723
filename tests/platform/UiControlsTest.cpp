/*
 * Checks how script, keyboard, gamepad and touch widgets combine into one set of buttons and axes
 * per frame. Tests put events in the input queue or schedule them in the script, step the engine,
 * then read held, down and up states from Controls. Down and up last a single frame, so reads must
 * follow the step that caused them. Other tests cover the text formats around this: the bindings
 * file, input scripts, and recordings that are played back as scripts. The last one checks which
 * layouts can be registered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/input/TouchControls.h"

using namespace ink;
using input::Button;
using input::Controls;
using input::EventType;

namespace {

// The engine's tests run with the game linked in (its content needs it), so
// the controls are the game's layout; tests name its buttons.
Button Named(const char* name) {
  Button b{};
  // An unknown name fails the test but does not stop it; the caller then gets button 0.
  EXPECT_TRUE(input::ParseButton(name, b)) << name;
  return b;
}

// A canvas with the ATK button at (1100, 100) and the stick zone over the lower-left.
struct Pad {
  // e must be declared before c: members are initialised in this order, and c refers to an object
  // obtained from e.
  Engine e;
  Controls& c;
  input::TouchButton* atk = nullptr;
  input::TouchStick* stick = nullptr;
  explicit Pad(EngineConfig cfg = test::TestConfig()) : e(cfg), c(Controls::Of(e)) {
    GameObject* canvas = e.CreateObject("canvas");
    canvas->AddComponent<ui::UICanvas>();
    GameObject* zone = test::UiNode(e, "zone", canvas->transform(), {0, 0}, {0, 0}, {500, 400}, {0, 0});
    stick = zone->AddComponent<input::TouchStick>();
    GameObject* b = test::UiNode(e, "atk", canvas->transform(), {0, 0}, {1100, 100}, {160, 160});
    atk = b->AddComponent<input::TouchButton>();
    atk->control = "ATK";
    atk->normalSprite = "ctrl_atk";
    // One frame is spent here, so tests start at frame 1 and a script entry has to name a later
    // one.
    e.Step();
  }
  // Runs frames until (and including) frame f, one Step each.
  void To(int64_t f) {
    while (e.time().frameCount < f) e.Step();
  }
};

}  // namespace

TEST(UiControls, PressedThisFrameHeldAndTwoSources) {
  Pad p;
  auto& s = p.c.script();
  s.Press(5, Named("ATK"));               // a one-frame tap
  s.Hold(10, Named("BLOCK"), 3);          // frames 10, 11, 12
  s.Hold(20, Named("CHARGE"), 10);        // the script holds 20..29
  // Rows must be in ascending frame order, because the engine only steps forward. Up belongs to
  // the first frame without a hold: BLOCK is held on 10 to 12 and reports up on 13.
  struct Expect { int64_t frame; const char* button; bool held, down, up; } table[] = {
      {4, "ATK", false, false, false}, {5, "ATK", true, true, false},   {6, "ATK", false, false, true},
      {9, "BLOCK", false, false, false}, {10, "BLOCK", true, true, false}, {11, "BLOCK", true, false, false},
      {12, "BLOCK", true, false, false}, {13, "BLOCK", false, false, true},
      {20, "CHARGE", true, true, false}, {24, "CHARGE", true, false, false}, {27, "CHARGE", true, false, false},
      {31, "CHARGE", true, false, false}, {32, "CHARGE", false, false, true},
  };
  for (auto& t : table) {
    // The event has to arrive in the step that makes frame 24, so the run stops at 23 and StepWith
    // makes the last one. With two sources, down fires for the first press and up for the last
    // release: the script lets go after 29, yet CHARGE stays held until the key goes up on 32.
    if (t.frame == 24) {  // the keyboard holds CHARGE too, from 24 to 32: no second press
      p.To(23);
      test::StepWith(p.e, {test::Key(EventType::KeyDown, "e")});
    } else if (t.frame == 32) {
      p.To(31);
      test::StepWith(p.e, {test::Key(EventType::KeyUp, "e")});
    } else {
      p.To(t.frame);
    }
    ASSERT_EQ(p.e.time().frameCount, t.frame);
    EXPECT_EQ(p.c.GetButton(t.button), t.held) << t.button << " frame " << t.frame;
    EXPECT_EQ(p.c.GetButtonDown(t.button), t.down) << t.button << " frame " << t.frame;
    EXPECT_EQ(p.c.GetButtonUp(t.button), t.up) << t.button << " frame " << t.frame;
  }
}

TEST(UiControls, KeyboardScriptAndWidgetMergeInOneFrame) {
  Pad p;
  auto& s = p.c.script();
  // The frame the next step will make, so the script's input meets the events in the same frame.
  const int64_t f = p.e.time().frameCount + 1;
  s.SetAxis(f, input::AxisId::Vertical, 0.5f, 5);
  s.Hold(f, Named("BLOCK"), 5);
  // Keyboard: D held (stick right) and K tapped within the frame; a finger on ATK; a second finger on the stick.
  test::StepWith(p.e, {test::Key(EventType::KeyDown, "d"), test::Key(EventType::KeyDown, "k"),
                       test::Key(EventType::KeyUp, "k"), test::Pointer(EventType::PointerDown, {1100, 100}, 1),
                       test::Pointer(EventType::PointerDown, {200, 200}, 2)});
  EXPECT_FLOAT_EQ(p.c.GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(p.c.GetAxis("Vertical"), 0.5f);
  EXPECT_TRUE(p.c.GetButtonDown("KI")) << "a key tapped within one frame still presses";
  EXPECT_TRUE(p.c.GetButtonDown("ATK"));
  EXPECT_TRUE(p.c.GetButton("BLOCK"));
  EXPECT_TRUE(p.c.GetButtonDown("SCREEN_TAB")) << "any control key or touch taps the screen";
  EXPECT_TRUE(p.stick->active());
  EXPECT_TRUE(p.atk->held());

  // The stick thumb moves while the ATK finger stays down.
  test::StepWith(p.e, {test::Key(EventType::KeyUp, "d"), test::Pointer(EventType::PointerMove, {245, 182}, 2)});
  // The stick measures from where the finger landed, (200, 200). The move to (245, 182) is 45
  // right and 18 down, which over a radius of 90 gives 0.5 and -0.2.
  EXPECT_NEAR(p.c.GetAxis("Horizontal"), 0.5f, 1e-4f);
  // The axis value furthest from zero wins. Adding the sources would give 0.3 here.
  EXPECT_NEAR(p.c.GetAxis("Vertical"), 0.5f, 1e-4f) << "the script's 0.5 outweighs the stick's -0.2";
  EXPECT_TRUE(p.c.GetButton("ATK"));
  // Finger 2 moved, not finger 1: the pointer ids keep the widgets apart, so ATK stays held with
  // no new press.
  EXPECT_FALSE(p.c.GetButtonDown("ATK"));
  test::StepWith(p.e, {test::Pointer(EventType::PointerMove, {400, 200}, 2)});
  EXPECT_FLOAT_EQ(p.c.GetAxis("Horizontal"), 1.0f) << "clamped at the stick's radius";
  test::StepWith(p.e, {test::Pointer(EventType::PointerUp, {1100, 100}, 1), test::Pointer(EventType::PointerUp, {400, 200}, 2)});
  EXPECT_FALSE(p.c.GetButton("ATK"));
  EXPECT_TRUE(p.c.GetButtonUp("ATK"));
  EXPECT_FALSE(p.stick->active());
}

TEST(UiControls, GamepadAndBackKey) {
  Pad p;
  // Pad events carry the control's name in key, as keyboard events do, and an axis reading in
  // value.
  auto pad = [](EventType t, const char* k, float v = 0) {
    input::Event e = test::Key(t, k);
    e.value = v;
    return e;
  };
  test::StepWith(p.e, {pad(EventType::PadAxis, "leftx", 0.2f), pad(EventType::PadAxis, "lefty", 0.9f),
                       pad(EventType::PadAxis, "lefttrigger", 0.8f), pad(EventType::PadButtonDown, "a")});
  EXPECT_FLOAT_EQ(p.c.GetAxis("Horizontal"), 0.0f) << "inside the dead zone";
  // Past the dead zone the reading goes through unchanged, not rescaled to the range that is left.
  EXPECT_FLOAT_EQ(p.c.GetAxis("Vertical"), 0.9f);
  EXPECT_TRUE(p.c.GetButtonDown("CHARGE")) << "a trigger past half travel";
  EXPECT_TRUE(p.c.GetButtonDown("ATK"));
  EXPECT_FALSE(p.c.GetBackDown());
  test::StepWith(p.e, {pad(EventType::PadButtonDown, "b")});
  EXPECT_TRUE(p.c.GetBackDown());
  // No PadButtonUp was sent for a, so the hold carries over from the frame before.
  EXPECT_TRUE(p.c.GetButton("ATK"));
  // Back is a one-frame signal: b is still down here, yet it must not report again.
  p.e.Step();
  EXPECT_FALSE(p.c.GetBackDown());
  test::StepWith(p.e, {test::Key(EventType::KeyDown, "escape")});
  EXPECT_TRUE(p.c.GetBackDown());
}

TEST(UiControls, BindingsFile) {
  std::string dir = ::testing::TempDir() + "/ui_bindings";
  std::filesystem::create_directories(dir);
  auto cfg = test::TestConfig();
  cfg.dataDir = dir;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next Pad reads it.
  auto write = [&](const std::string& s) { std::ofstream(dir + "/bindings.json") << s; };
  // The folder name is fixed, so a file from an earlier run could still be there.
  std::filesystem::remove(dir + "/bindings.json");
  {
    Pad p(cfg);  // no file: defaults
    test::StepWith(p.e, {test::Key(EventType::KeyDown, "j")});
    EXPECT_TRUE(p.c.GetButtonDown("ATK"));
  }
  // A named control has its default keys replaced, not extended: j stops working for ATK. KI is
  // not named and keeps k.
  write(R"({"keyboard": {"ATK": ["u"], "Horizontal": {"negative": ["q"], "positive": ["r"]}}})");
  {
    Pad p(cfg);
    test::StepWith(p.e, {test::Key(EventType::KeyDown, "j"), test::Key(EventType::KeyDown, "r")});
    EXPECT_FALSE(p.c.GetButton("ATK")) << "j no longer attacks";
    EXPECT_FLOAT_EQ(p.c.GetAxis("Horizontal"), 1.0f);
    test::StepWith(p.e, {test::Key(EventType::KeyDown, "u")});
    EXPECT_TRUE(p.c.GetButtonDown("ATK"));
    test::StepWith(p.e, {test::Key(EventType::KeyDown, "k")});
    EXPECT_TRUE(p.c.GetButtonDown("KI")) << "controls the file does not name keep their defaults";
  }
  // Three ways to fail: broken syntax, an unknown button, and a number where a key name belongs.
  // In each case the defaults must come back, so j attacks again.
  for (const char* bad : {"{not json", R"({"keyboard": {"PUNCH": ["u"]}})", R"({"keyboard": {"ATK": [1]}})"}) {
    write(bad);
    std::string logged;
    log::SetCapture(&logged);
    Pad p(cfg);
    // Capture ends before logged goes out of scope, since the logger was given a pointer to it.
    // Only messages from building the Pad are collected.
    log::SetCapture(nullptr);
    EXPECT_NE(logged.find("bindings.json"), std::string::npos) << bad;
    EXPECT_NE(logged.find("using the default controls"), std::string::npos) << logged;
    test::StepWith(p.e, {test::Key(EventType::KeyDown, "j")});
    EXPECT_TRUE(p.c.GetButtonDown("ATK")) << bad;
  }
}

TEST(UiControls, InputScriptFormat) {
  input::InputScript s;
  std::string err;
  ASSERT_TRUE(s.Parse("# a comment\n"
                      "10 press ATK\n"
                      "+5 hold BLOCK 3   # frames 15..17\n"
                      "20 hold CHARGE\n"
                      "30 release CHARGE\n"
                      "40 axis Horizontal -1 10\n"
                      "45 axis Horizontal 0.5\n"
                      "60 click 640 360\n"
                      "70 key left shift\n"
                      "80 back\n",
                      "script", err))
      << err;
  // Starts from an empty ControlFrame on each call, so a result shows what the script adds for
  // that frame alone.
  auto at = [&](int64_t f) {
    input::ControlFrame cf;
    s.Contribute(f, cf);
    return cf;
  };
  // Index 0 is ATK, 5 is BLOCK and 6 is CHARGE, by position in the registered layout.
  EXPECT_TRUE(at(10).tapped[0]);
  EXPECT_FALSE(at(11).tapped[0]);
  // +5 counts from the frame of the line before, 10, so the hold starts at 15 and its three frames
  // end with 17.
  EXPECT_TRUE(at(15).held[5] && at(17).held[5] && !at(18).held[5]);
  // A hold without a length lasts until its release, and the release frame itself no longer counts
  // as held.
  EXPECT_TRUE(at(29).held[6] && !at(30).held[6]);
  EXPECT_FLOAT_EQ(at(42).axis[0], -1.0f);
  // The first axis line would cover 40 to 49, but the later one takes over from 45. Without a
  // length it stays in force, as frame 500 shows.
  EXPECT_FLOAT_EQ(at(47).axis[0], 0.5f);
  EXPECT_FLOAT_EQ(at(500).axis[0], 0.5f);
  input::InputQueue q;
  // Nothing drains this queue, so events pile up in order: a down and an up from the click over
  // frames 60 and 61, then one each from key and back.
  s.InjectEvents(60, q);
  s.InjectEvents(61, q);
  s.InjectEvents(70, q);
  s.InjectEvents(80, q);
  ASSERT_EQ(q.events().size(), 4u);
  EXPECT_EQ(q.events()[0].type, EventType::PointerDown);
  EXPECT_EQ(q.events()[1].type, EventType::PointerUp);
  EXPECT_EQ(q.events()[2].key, "left shift");
  EXPECT_EQ(q.events()[3].type, EventType::Back);

  struct Bad { const char* line; const char* says; } bad[] = {
      {"abc press ATK", "frame number"}, {"10 press PUNCH", "unknown button"}, {"10 hold ATK -3", "above 0"},
      {"10 axis Sideways 1", "unknown axis"}, {"10 axis Horizontal 2", "from -1 to 1"}, {"10 click 5", "click X Y"},
      {"10 dance", "unknown command"}, {"10", "missing command"}, {"10 pointer wiggle 1 2 3", "down, move or up"},
  };
  for (auto& b : bad) {
    input::InputScript t;
    t.Press(1, Named("ATK"));
    std::string e;
    EXPECT_FALSE(t.Parse(std::string("5 press KI\n") + b.line + "\n", "f.txt", e)) << b.line;
    EXPECT_NE(e.find("f.txt line 2"), std::string::npos) << e;
    EXPECT_NE(e.find(b.says), std::string::npos) << e;
    EXPECT_FALSE(t.empty()) << "a broken script leaves the old one in place";
  }
  EXPECT_FALSE(s.LoadFile("/nonexistent/script.txt", err));
  EXPECT_NE(err.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(UiControls, LockedButtonStillPresses) {
  Pad p;
  p.atk->SetLocked(true);
  test::StepWith(p.e, {test::Pointer(EventType::PointerDown, {1100, 100}, 3)});
  EXPECT_TRUE(p.c.GetButtonDown("ATK")) << "the lock is only a look";
  test::RecordingCanvas rc;
  p.e.FindObjectOfType<ui::UICanvas>()->Draw(rc);  // draws without sprites missing or crashing
  // The finger is still on the button, but a locked one must not show its pressed image.
  EXPECT_FALSE(p.atk->pressedImageEnabled);
}

TEST(UiControls, RecordingReplaysFrameForFrame) {
  struct Read { bool held, down, up; float h, v; bool back; };
  // Axes and back are repeated in each button's row, so a row can be compared without looking
  // elsewhere.
  auto sample = [](Controls& c) {
    std::vector<Read> r;
    for (size_t i = 0; i < input::ButtonCount(); ++i) {
      auto b = static_cast<Button>(i);
      r.push_back({c.GetButton(b), c.GetButtonDown(b), c.GetButtonUp(b), c.GetAxis(input::AxisId::Horizontal),
                   c.GetAxis(input::AxisId::Vertical), c.GetBackDown()});
    }
    return r;
  };
  std::vector<std::vector<Read>> live, replay;
  std::string text;
  {
    Pad p;
    p.c.StartRecording();
    auto& s = p.c.script();
    s.Press(p.e.time().frameCount + 3, Named("ATK"));
    s.Hold(p.e.time().frameCount + 5, Named("BLOCK"), 7);
    s.SetAxis(p.e.time().frameCount + 2, input::AxisId::Horizontal, -0.75f, 9);
    for (int i = 0; i < 30; ++i) {
      std::vector<input::Event> ev;
      // Down and up inside one frame leave nothing held afterwards, so the recording has to keep
      // the tap itself.
      if (i == 4) ev = {test::Key(EventType::KeyDown, "k"), test::Key(EventType::KeyUp, "k")};
      if (i == 8) ev = {test::Key(EventType::KeyDown, "w"), test::Pointer(EventType::PointerDown, {1100, 100}, 1)};
      if (i == 14) ev = {test::Key(EventType::KeyUp, "w"), test::Key(EventType::KeyDown, "escape")};
      if (i == 20) ev = {test::Pointer(EventType::PointerUp, {1100, 100}, 1), test::Key(EventType::KeyUp, "escape")};
      auto& q = p.e.Service<input::InputQueue>();
      // Events are pushed before the step so that this frame consumes them.
      for (auto& x : ev) q.Push(x);
      p.e.Step();
      live.push_back(sample(p.c));
    }
    text = p.c.recording();
  }
  // This engine has no canvas or widgets, so the finger on ATK can only come back if the recording
  // holds the button's state, not just the pointer position.
  Engine e(test::TestConfig());
  Controls& c = Controls::Of(e);
  std::string err;
  ASSERT_TRUE(c.script().Parse(text, "recording", err)) << err << "\n" << text;
  // Script frames are absolute numbers. Without this step each replayed sample would sit one frame
  // before its live counterpart.
  e.Step();  // the first engine made one frame before recording started
  for (int i = 0; i < 30; ++i) {
    e.Step();
    replay.push_back(sample(c));
  }
  for (int f = 0; f < 30; ++f)
    for (size_t b = 0; b < input::ButtonCount(); ++b) {
      const Read &x = live[f][b], &y = replay[f][b];
      // Floats are compared exactly, so axis values must survive the trip through text.
      EXPECT_TRUE(x.held == y.held && x.down == y.down && x.up == y.up && x.h == y.h && x.v == y.v && x.back == y.back)
          << "frame " << f << " button " << input::ButtonName(static_cast<Button>(b)) << "\n" << text;
    }
}

TEST(UiControls, LayoutRejectsWhatItCannotHold) {
  const std::string before = input::ButtonNames();
  input::ControlLayout tooMany, twice, unknownTap;
  // The <= makes one button more than the limit.
  for (size_t i = 0; i <= input::kMaxButtons; ++i) tooMany.buttons.push_back({"B" + std::to_string(i), {}, {}});
  twice.buttons = {{"A", {"a"}, {}}, {"A", {"b"}, {}}};
  unknownTap.buttons = {{"A", {}, {}}};
  unknownTap.screenTap = "TAP";
  for (const input::ControlLayout* l : {&tooMany, &twice, &unknownTap}) EXPECT_FALSE(input::RegisterLayout(*l));
  // The registered layout is shared by the whole test program, so a half-applied one would upset
  // other tests that look up buttons by name.
  EXPECT_EQ(input::ButtonNames(), before) << "a rejected layout leaves the one registered";
  Button tap;
  ASSERT_TRUE(input::ScreenTapButton(tap));
  EXPECT_EQ(input::ButtonName(tap), input::Layout().screenTap);
}
