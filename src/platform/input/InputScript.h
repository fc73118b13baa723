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
//
// The game may add commands of its own (AddCommand): they are checked for
// their argument count when parsed and handed to a ScriptHost at their frame.
// A command that waits (a view to appear, say) holds the rest of the script
// back: the lines after it run as many frames later as the wait took, so
// "+N" after a wait means N frames after the wait ended.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Bindings.h"
#include "platform/input/InputEvents.h"

namespace ink::input {

struct ControlFrame;

// A game command of a script, as parsed.
struct ScriptCommand {
  std::string name;
  std::vector<std::string> args;
  int64_t frame = 0;  // as written (before any wait's delay)
  int line = 0;
  std::string source;
  // "script.txt line 12: "
  std::string Where() const { return source + " line " + std::to_string(line) + ": "; }
};

struct ScriptCommandDef {
  std::string name;
  size_t minArgs = 0, maxArgs = 0;
  bool waits = false;
  std::string usage;  // "tap NAME [INDEX]"
};

// Runs the game's commands of a script.
class ScriptHost {
 public:
  enum class WaitResult { Done, Waiting, Failed };
  virtual ~ScriptHost() = default;
  // At the command's frame; false (with error set) fails the run.
  virtual bool Run(const ScriptCommand& c, std::string& error) = 0;
  // A waiting command, every frame from its frame on, until Done or Failed.
  virtual WaitResult Poll(const ScriptCommand& c, int64_t framesWaited, std::string& error) = 0;
};

class InputScript {
 public:
  // Replaces the script; on error nothing is kept and error names the line.
  bool Parse(std::string_view text, const std::string& sourceName, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);
  void Clear();
  bool empty() const { return holds_.empty() && axes_.empty() && events_.empty() && commands_.empty(); }
  // Last frame any command touches (as written: waits may delay it).
  int64_t lastFrame() const { return last_; }

  // A game command the parser accepts from now on (kept by later Parse calls).
  void AddCommand(ScriptCommandDef def);
  bool HasGameCommands() const { return !commands_.empty(); }
  // Per frame, before the events and holds are read: runs the game commands due
  // and polls a running wait. False (error set) when a command failed; the
  // script then runs nothing more.
  bool Step(int64_t frame, ScriptHost* host, std::string& error);
  // Every command has run, every wait has ended and nothing is held any more.
  bool Finished(int64_t frame) const;
  // The wait that holds the script back, or null.
  const ScriptCommand* PendingWait() const;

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
  // Frames as written plus the delay of the wait that precedes them: each item
  // belongs to a segment (the lines between two waits); segment 0 never moves,
  // so programmatic calls (bots, tests) use plain engine frames.
  struct HoldSpan { Button button; int64_t start, end; bool tap; int startSeg = 0, endSeg = 0; };  // [start, end)
  struct AxisSpan { AxisId axis; float value; int64_t start, end; int startSeg = 0, endSeg = 0; };
  struct Timed { int64_t frame; Event event; int seg = 0; };
  struct Command { ScriptCommand cmd; bool waits; int seg; };
  void Touch(int64_t f);
  bool Active(int seg) const { return static_cast<size_t>(seg) < shift_.size() && shift_[static_cast<size_t>(seg)] != kUnknown; }
  int64_t Shift(int seg) const { return shift_[static_cast<size_t>(seg)]; }
  // The frame an item written at `frame` in `seg` happens; kUnknown while its segment waits.
  int64_t At(int64_t frame, int seg) const;
  static constexpr int64_t kUnknown = std::numeric_limits<int64_t>::min();

  std::vector<HoldSpan> holds_;
  std::vector<AxisSpan> axes_;
  std::vector<Timed> events_;  // kept sorted by segment, then frame
  std::vector<Command> commands_;  // sorted by segment, then frame
  std::vector<ScriptCommandDef> defs_;
  std::vector<int64_t> shift_{0};      // per segment: frames its lines run late
  std::vector<int64_t> segLast_{0};    // per segment: the last frame written
  int seg_ = 0;                        // the segment programmatic calls add to
  size_t next_ = 0;                    // the next command to run
  int64_t waitStart_ = -1;             // frame the running wait began
  bool failed_ = false;
  int64_t last_ = 0;
};

}  // namespace ink::input
