// The controls on tape: what a recording keeps, played back in another
// engine, gives the same reads frame for frame and the same clicks on the
// screens, whatever the devices do meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "platform/TestEngine.h"
#include "platform/UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/input/Controls.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayTape.h"
#include "services/GameControls.h"

using namespace ink;
using input::AxisId;
using input::Button;
using input::Controls;
using input::EventType;

namespace {

// The ATK touch button at (1100, 100), a touch stick over the lower left and a
// screen button at (640, 600) that counts its clicks.
struct Screen {
  // Has to be declared before the controls, which are looked up in it while the members are set up
  // in order.
  Engine e;
  Controls& c;
  int clicks = 0;
  explicit Screen(uint64_t seed) : e(test::TestConfig(seed)), c(Controls::Of(e)) {
    GameObject* canvas = e.CreateObject("canvas");
    canvas->AddComponent<ui::UICanvas>();
    GameObject* zone = test::UiNode(e, "zone", canvas->transform(), {0, 0}, {0, 0}, {500, 400}, {0, 0});
    zone->AddComponent<input::TouchStick>();
    GameObject* b = test::UiNode(e, "atk", canvas->transform(), {0, 0}, {1100, 100}, {160, 160});
    b->AddComponent<input::TouchButton>()->control = "ATK";
    GameObject* pause = test::UiNode(e, "pause", canvas->transform(), {0, 0}, {640, 600}, {80, 80});
    pause->AddComponent<ui::Image>()->color = Color::FromHex(0x3366FF);  // a raycast target
    // The listener holds this object's address, so a Screen must stay where it was built and not
    // be copied or moved.
    pause->AddComponent<ui::Button>()->AddListener([this] { ++clicks; });
    // One frame has passed when a test gets the screen, so tests count from the engine's current
    // frame and not from 0.
    e.Step();
  }
};

// All that the game could read in one frame. The default comparison is exact, floats included, so
// the smallest difference in the stick counts.
struct Read {
  std::vector<bool> held, down, up;
  float h = 0, v = 0;
  bool back = false;
  int clicks = 0;
  bool operator==(const Read&) const = default;
};

// Call it after Step, once per frame. Clicks are a running total, so a lost or extra one makes all
// later frames differ too.
Read Sample(Screen& s) {
  Read r;
  for (size_t i = 0; i < input::ButtonCount(); ++i) {
    const auto b = static_cast<Button>(i);
    r.held.push_back(s.c.GetButton(b));
    r.down.push_back(s.c.GetButtonDown(b));
    r.up.push_back(s.c.GetButtonUp(b));
  }
  r.h = s.c.GetAxis(AxisId::Horizontal);
  r.v = s.c.GetAxis(AxisId::Vertical);
  r.back = s.c.GetBackDown();
  r.clicks = s.clicks;
  return r;
}

// What the devices do in frame i of the recording: keys, a thumb on the
// stick and on the ATK button, a click on the screen button, a pad.
std::vector<input::Event> Devices(int i) {
  using test::Key;
  using test::Pointer;
  // The inputs overlap on purpose: pointer 1 stays on the stick from frame 6 to 13 while pointer 2
  // holds ATK from 8 to 11 and shift is down from 5 to 11. The stick of the pad is pushed at 18
  // and never let go, so the last frames read it without a new event.
  switch (i) {
    case 3: return {Key(EventType::KeyDown, "k"), Key(EventType::KeyUp, "k")};  // a tap within one frame
    case 5: return {Key(EventType::KeyDown, "left shift")};
    case 6: return {Pointer(EventType::PointerDown, {200, 150}, 1), Pointer(EventType::PointerMove, {250, 180}, 1)};
    case 8: return {Pointer(EventType::PointerDown, {1100, 100}, 2), Key(EventType::KeyDown, "escape")};
    case 9: return {Pointer(EventType::PointerMove, {120, 150}, 1), Key(EventType::KeyUp, "escape")};
    case 11: return {Pointer(EventType::PointerUp, {1100, 100}, 2), Key(EventType::KeyUp, "left shift")};
    case 13: return {Pointer(EventType::PointerUp, {120, 150}, 1), Pointer(EventType::PointerMove, {900, 500}, 0)};
    case 15: return {Pointer(EventType::PointerDown, {640, 600}, 0)};
    case 16: return {Pointer(EventType::PointerUp, {640, 600}, 0)};
    case 18: {
      input::Event pad;
      pad.type = EventType::PadAxis;
      pad.key = "leftx";
      pad.value = 0.8f;
      return {pad, Key(EventType::PadButtonDown, "rightshoulder")};
    }
    case 20: return {Key(EventType::PadButtonUp, "rightshoulder")};
    default: return {};
  }
}

}  // namespace

TEST(ReplayTape, PlayedBackTheControlsAndTheScreensReadTheSame) {
  constexpr int kFrames = 30;
  std::vector<Read> live, played;
  replay::Replay rec;
  {
    // This engine is gone before the playing one is built, so only the recording and the list of
    // reads pass from one to the other.
    Screen s(5);
    replay::Recorder recorder(s.e);
    recorder.Start();
    auto& script = s.c.script();
    // The script works with absolute frame numbers, and the screen has already used some.
    const int64_t f0 = s.e.time().frameCount;
    // Scripted controls are taped along with the devices. The playing side gets no script, so
    // these presses can only come from the recording.
    script.Press(f0 + 2, controls::BEAM);
    script.Hold(f0 + 4, controls::CHARGE, 9);
    script.SetAxis(f0 + 22, AxisId::Vertical, -0.4f, 5);
    for (int i = 0; i < kFrames; ++i) {
      // Pushed before the step, so that the frame about to run sees them.
      for (auto& ev : Devices(i)) s.e.Service<input::InputQueue>().Push(ev);
      s.e.Step();
      live.push_back(Sample(s));
    }
    recorder.Stop();
    recorder.FillStart(rec.header);
    rec.frames = recorder.frames();
    rec.checkpoints = recorder.checkpoints();
    rec.endFrame = s.e.time().frameCount;
    rec.resultLine = "{}";
    rec.header.version = "test";
    rec.header.contentHash = "0000000000000000";
  }
  // The pointer goes down at 15 and up at 16, and the click counts on release.
  ASSERT_EQ(live[15].clicks, 0);
  ASSERT_EQ(live[16].clicks, 1) << "the screen button was clicked while recording";
  // Through the file and back.
  replay::Replay back;
  std::string error;
  ASSERT_TRUE(replay::Parse(replay::Write(rec), "tape", back, error)) << error;

  // The same seed and the same objects at the same places, so that the taped pointer events land
  // on the same button.
  Screen s(5);
  replay::Player player(s.e, back);
  ASSERT_TRUE(player.Start(error)) << error;
  // Pressing j and clicking the screen button in each frame would raise the click count 30 times
  // if the devices still got through.
  for (int i = 0; i < kFrames; ++i) {
    // The devices do something else entirely: none of it may count.
    test::StepWith(s.e, {test::Key(EventType::KeyDown, "j"), test::Pointer(EventType::PointerDown, {640, 600}, 0),
                         test::Key(EventType::KeyUp, "j"), test::Pointer(EventType::PointerUp, {640, 600}, 0)});
    played.push_back(Sample(s));
  }
  // Compared after the loop, so each differing frame is listed and not just the first.
  for (int i = 0; i < kFrames; ++i) EXPECT_TRUE(live[i] == played[i]) << "frame " << i << " reads differently";
  // 0 means that no state hash on the tape differed from the playing engine's.
  EXPECT_EQ(player.divergedAt(), 0);
}

TEST(ReplayTape, QuietFramesTakeNoLineAndAHoveringMouseIsNotKept) {
  Screen s(9);
  replay::Recorder recorder(s.e);
  recorder.Start();
  // A mouse that moves with no button down changes nothing the recording needs, so these ten
  // frames must leave neither events nor lines.
  for (int i = 0; i < 10; ++i) test::StepWith(s.e, {test::Pointer(EventType::PointerMove, {float(100 + i), 300}, 0)});
  test::StepWith(s.e, {test::Key(EventType::KeyDown, "j")});
  // The key stays down here. A line is written only when something changes, so the reader carries
  // the held buttons on from the last line.
  for (int i = 0; i < 10; ++i) test::StepWith(s.e, {});
  test::StepWith(s.e, {test::Key(EventType::KeyUp, "j")});
  recorder.Stop();
  const auto& f = recorder.frames();
  ASSERT_EQ(f.size(), 2u) << "the press (with its key event) and the release; held frames between need no line";
  // Bit 0, the button that the j key holds.
  EXPECT_EQ(f[0].held, 1u);
  ASSERT_EQ(f[0].events.size(), 1u);
  EXPECT_EQ(f[0].events[0].type, EventType::KeyDown);
  EXPECT_EQ(f[1].held, 0u);
}

TEST(ReplayTape, APlayerNamesTheFirstCheckpointThatDiffers) {
  Screen s(3);
  replay::Replay r;
  r.header.buttons = replay::LayoutButtons();
  // Both hashes are invented, and 130 steps pass both frames. The player must keep naming the
  // first, since a fight that has gone astray differs at later ones as well.
  r.checkpoints = {{s.e.time().frameCount + 60, 1}, {s.e.time().frameCount + 120, 2}};
  replay::Player player(s.e, r);
  std::string error;
  ASSERT_TRUE(player.Start(error)) << error;
  for (int i = 0; i < 130; ++i) s.e.Step();
  EXPECT_EQ(player.divergedAt(), r.checkpoints[0].frame) << "a made-up hash never matches";
  EXPECT_EQ(player.expectedHash(), 1u);

  replay::Replay odd = r;
  // Held and tapped are bit numbers into this list, so a name that this build's layout lacks
  // leaves a bit without meaning. Start refuses it and names the button.
  odd.header.buttons = {"ATK", "JUMP"};
  replay::Player other(s.e, odd);
  EXPECT_FALSE(other.Start(error));
  EXPECT_NE(error.find("JUMP"), std::string::npos) << error;
}
