#pragma once
// A frame-stamped list of control presses, holds, stick moves and pointer
// clicks, fed into the controls as one more source (tests, bots, replays).
//
// Text format, one command per line; '#' starts a comment; frames are the
// engine's frame numbers (the first simulated frame is 1), or "+N" for N
// frames after the previous line's frame:
//   120 press ATK                 tap: ATK is pressed in frame 120 only
//   130 hold BLOCK 30             held in frames 130..159
//   140 hold CHARGE               held until a release
//   170 release CHARGE
//   200 axis Horizontal 1.0 60    the axis reads 1.0 in frames 200..259
//   260 axis Vertical -0.5        until the next axis command for it
//   300 click 640 360             pointer 0 goes down at (640, 360) in UI units, up next frame
//   310 pointer down 1 200 150    raw pointer events (id x y): down, move, up
//   320 key space                 a key tap (down this frame, up the next)
//   330 back                      the device back key
// Button names are the game's layout's (ControlLayout.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Bindings.h"
#include "platform/input/InputEvents.h"

namespace ink::input {

struct ControlFrame;

class InputScript {
 public:
  // Replaces the script; on error nothing is kept and error names the line.
  bool Parse(std::string_view text, const std::string& sourceName, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);
  void Clear();
  bool empty() const { return holds_.empty() && axes_.empty() && events_.empty(); }
  // Last frame any command touches.
  int64_t lastFrame() const { return last_; }

  // Programmatic use (bots, tests). frames <= 0 on Hold/SetAxis: until released.
  void Press(int64_t frame, Button b);
  void Hold(int64_t frame, Button b, int64_t frames);
  void Release(int64_t frame, Button b);
  void SetAxis(int64_t frame, AxisId a, float value, int64_t frames);
  void Click(int64_t frame, Vector2 pos);
  void PushEvent(int64_t frame, Event e);

  // Per frame: events due now go into the queue; holds and axes into the frame.
  void InjectEvents(int64_t frame, InputQueue& queue) const;
  void Contribute(int64_t frame, ControlFrame& out) const;

 private:
  struct HoldSpan { Button button; int64_t start, end; bool tap; };  // [start, end)
  struct AxisSpan { AxisId axis; float value; int64_t start, end; };
  struct Timed { int64_t frame; Event event; };
  void Touch(int64_t f) { last_ = std::max(last_, f); }

  std::vector<HoldSpan> holds_;
  std::vector<AxisSpan> axes_;
  std::vector<Timed> events_;  // kept sorted by frame
  int64_t last_ = 0;
};

}  // namespace ink::input
