#pragma once
// The named controls, read by the game once per frame: the axes "Horizontal"
// and "Vertical" (-1..1), the buttons of the game's layout (ControlLayout.h),
// each held or pressed this frame, and the device back key.
// Sources are merged every frame in the EarlyUpdate phase: on-screen widgets
// (ControlSource), the keyboard and game controllers (through Bindings) and a
// frame-stamped script (InputScript). A button is held while any source holds
// it; it is pressed (down) in the first frame it is held or tapped after a
// frame in which no source held it, so two sources holding it give one press.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Bindings.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputScript.h"

namespace ink {
class Engine;
}

namespace ink::input {

// What one source contributes in a frame. Taps are presses that began (and
// may have ended) within the frame.
struct ControlFrame {
  std::array<bool, kMaxButtons> held{};
  std::array<bool, kMaxButtons> tapped{};
  std::array<float, kAxisCount> axis{};
  bool back = false;
  // A button outside the layout's capacity is ignored.
  void Hold(Button b) {
    if (static_cast<size_t>(b) < kMaxButtons) held[static_cast<size_t>(b)] = true;
  }
  void Tap(Button b) {
    if (static_cast<size_t>(b) < kMaxButtons) tapped[static_cast<size_t>(b)] = true;
  }
  // The value of larger magnitude wins, so a pushed stick beats a centred one.
  void Axis(AxisId a, float v) {
    float& cur = axis[static_cast<size_t>(a)];
    if (std::abs(v) > std::abs(cur)) cur = v;
  }
};

// An on-screen widget (or a bot) that feeds controls.
class ControlSource {
 public:
  virtual ~ControlSource() = default;
  virtual void Contribute(ControlFrame& frame) = 0;
};

// Records or replaces what the controls read, frame by frame (replays).
// Events() sees the frame's events before anything reads them and may replace
// them; Merged() sees the merged sources before the reads are derived from
// them and may replace them. Holding, pressing and releasing follow from the
// merged frame alone, so giving back a recorded frame gives the same reads.
class ControlTape {
 public:
  virtual ~ControlTape() = default;
  virtual void Events(int64_t frame, InputQueue& queue) = 0;
  virtual void Merged(int64_t frame, ControlFrame& merged) = 0;
};

class Controls {
 public:
  // The engine's controls; installs the EarlyUpdate hook and reads
  // <data dir>/bindings.json on first use.
  static Controls& Of(Engine& e);

  bool GetButton(std::string_view name) const;      // held (or tapped) this frame
  bool GetButtonDown(std::string_view name) const;  // pressed this frame
  bool GetButtonUp(std::string_view name) const;    // released this frame
  float GetAxis(std::string_view name) const;       // -1..1
  bool GetButton(Button b) const { return Idx(b) < kMaxButtons && active_[Idx(b)]; }
  bool GetButtonDown(Button b) const { return Idx(b) < kMaxButtons && down_[Idx(b)]; }
  bool GetButtonUp(Button b) const { return Idx(b) < kMaxButtons && up_[Idx(b)]; }
  float GetAxis(AxisId a) const { return axis_[static_cast<size_t>(a)]; }
  bool GetBackDown() const { return back_; }
  // Takes this frame's back press, so nothing else sees it (an overlay that closes on it).
  void ConsumeBack() { back_ = false; }
  int64_t frame() const { return frame_; }

  Bindings& bindings() { return bindings_; }
  InputScript& script() { return script_; }
  // Runs the script's game commands; a failing command ends the run with exit code 1.
  void SetScriptHost(ScriptHost* host) { host_ = host; }
  // Reads bindings; a missing file keeps the defaults, a broken one is logged
  // and the defaults are used.
  void LoadBindingsFile(const std::string& path);

  void AddSource(ControlSource* s);
  void RemoveSource(ControlSource* s);
  // Called first in the frame hook with the frame's events (the UI system).
  void AddEventConsumer(std::function<void(const InputQueue&)> fn) { consumers_.push_back(std::move(fn)); }

  // nullptr: none. The tape must outlive its use or be taken off first.
  void SetTape(ControlTape* tape) { tape_ = tape; }
  ControlTape* tape() const { return tape_; }

  // One frame of sampling; the hook calls it, tests may call it directly.
  void Frame(Engine& e);

  // Replays: writes what the merged controls did, frame by frame, in the
  // input-script format; playing the text back gives the same reads.
  void StartRecording();
  void StopRecording() { recording_ = false; }
  const std::string& recording() const { return record_; }

 private:
  static size_t Idx(Button b) { return static_cast<size_t>(b); }
  void ReadDevices(const InputQueue& q, ControlFrame& f);

  Bindings bindings_;
  InputScript script_;
  ScriptHost* host_ = nullptr;
  std::vector<ControlSource*> sources_;
  ControlTape* tape_ = nullptr;
  std::vector<std::function<void(const InputQueue&)>> consumers_;
  std::vector<std::string> keysHeld_;
  std::vector<std::string> padHeld_;
  std::array<float, 6> padAxes_{};  // leftx, lefty, rightx, righty, lefttrigger, righttrigger
  std::array<bool, kMaxButtons> active_{}, held_{}, down_{}, up_{};
  std::array<float, kAxisCount> axis_{};
  bool back_ = false;
  int64_t frame_ = 0;
  bool recording_ = false;
  std::string record_;
  std::array<float, kAxisCount> recordedAxis_{};
  std::array<bool, kMaxButtons> wasHeld_{};
  void Record();
};

}  // namespace ink::input
