/*
 * Merges device events, script input and on-screen sources into one ControlFrame per frame and
 * derives the held, down, up and axis reads from it. Of creates the service and hooks Frame into
 * EarlyUpdate. Frame adds script events to the queue, shows it to the tape and the consumers, then
 * lets ReadDevices, the script and the sources fill the same ControlFrame. That struct starts
 * blank every frame, so whatever must last longer, such as keys still down, lives in members.
 */
#include "platform/input/Controls.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink::input {
namespace {
// The index is also the slot in padAxes_, and ReadDevices takes index 4 and up as triggers, so the
// order must not change.
const char* kPadAxes[6] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

int PadAxisIndex(std::string_view n) {
  for (int i = 0; i < 6; ++i)
    if (n == kPadAxes[i]) return i;
  return -1;
}

bool Has(const std::vector<std::string>& v, std::string_view s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

// The hooks are installed only when the service is first created, so Frame is not hooked twice.
// They keep a reference to the service and a pointer to the engine, so both must stay in place
// while hooks can run.
Controls& Controls::Of(Engine& e) {
  if (auto* c = e.FindService<Controls>()) return *c;
  Controls& c = e.Service<Controls>();
  c.bindings_ = Bindings::Defaults();
  if (!e.config().dataDir.empty()) c.LoadBindingsFile(e.config().dataDir + "/bindings.json");
  Engine* eng = &e;
  e.AddHook(FramePhase::EarlyUpdate, [&c, eng] { c.Frame(*eng); });
  // One frame's events: gone once the frame has run.
  e.AddHook(FramePhase::EndOfFrame, [eng] { eng->Service<InputQueue>().Clear(); });
  return c;
}

void Controls::LoadBindingsFile(const std::string& path) {
  bindings_ = Bindings::Defaults();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded()) {
    log::Error("bindings file {} is not valid JSON; using the default controls", path);
    return;
  }
  // Filled in a separate copy, so an error found halfway leaves no mix of file and default
  // bindings in bindings_.
  Bindings b = Bindings::Defaults();
  std::vector<std::string> errors;
  b.Apply(j, errors);
  if (!errors.empty()) {
    for (auto& m : errors) log::Error("bindings file {}: {}", path, m);
    log::Error("bindings file {} has problems; using the default controls", path);
    return;
  }
  bindings_ = std::move(b);
  log::Info("controls: bindings read from {}", path);
}

// Adding a source twice keeps one entry. The pointer is not owned, so a source must be removed
// before it is destroyed.
void Controls::AddSource(ControlSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void Controls::RemoveSource(ControlSource* s) { std::erase(sources_, s); }

bool Controls::GetButton(std::string_view name) const {
  Button b;
  return ParseButton(name, b) && GetButton(b);
}
bool Controls::GetButtonDown(std::string_view name) const {
  Button b;
  return ParseButton(name, b) && GetButtonDown(b);
}
bool Controls::GetButtonUp(std::string_view name) const {
  Button b;
  return ParseButton(name, b) && GetButtonUp(b);
}
float Controls::GetAxis(std::string_view name) const {
  AxisId a;
  return ParseAxis(name, a) ? GetAxis(a) : 0.0f;
}

// Updates the lasting device state from the events, then turns that state into holds and axis
// values. Taps come from the events themselves, because a key pressed and released in one frame is
// gone from keysHeld_ by the time holds are read.
void Controls::ReadDevices(const InputQueue& q, ControlFrame& f) {
  const Bindings& bd = bindings_;
  const size_t buttons = ButtonCount();
  Button screenTap{};
  const bool hasScreenTap = ScreenTapButton(screenTap);
  bool anyControlDown = false;
  for (auto& e : q.events()) {
    switch (e.type) {
      case EventType::KeyDown: {
        // Auto-repeat would otherwise tap the screen-tap button again and again while a bound key
        // stays down.
        if (e.repeat) break;
        if (!Has(keysHeld_, e.key)) keysHeld_.push_back(e.key);
        // A key that goes down and up within one frame still counts as a press.
        for (size_t i = 0; i < buttons; ++i)
          if (Has(bd.keyboard.buttons[i], e.key)) { f.tapped[i] = true; anyControlDown = true; }
        for (auto& a : bd.keyboard.axes)
          if (Has(a.negative, e.key) || Has(a.positive, e.key)) anyControlDown = true;
        if (Has(bd.keyboard.back, e.key)) f.back = true;
        break;
      }
      case EventType::KeyUp: std::erase(keysHeld_, e.key); break;
      case EventType::PadButtonDown: {
        if (!Has(padHeld_, e.key)) padHeld_.push_back(e.key);
        for (size_t i = 0; i < buttons; ++i)
          if (Has(bd.gamepad.buttons[i], e.key)) { f.tapped[i] = true; anyControlDown = true; }
        if (Has(bd.gamepad.back, e.key)) f.back = true;
        break;
      }
      case EventType::PadButtonUp: std::erase(padHeld_, e.key); break;
      case EventType::PadAxis: {
        int i = PadAxisIndex(e.key);
        if (i < 0) break;
        float before = padAxes_[static_cast<size_t>(i)];
        padAxes_[static_cast<size_t>(i)] = math::Clamp(e.value, -1, 1);
        // Only the crossing taps: 0.3 to 0.7 is a press, 0.7 to 0.9 is not.
        if (i >= 4 && before <= 0.5f && e.value > 0.5f) {  // a trigger pulled past half
          for (size_t b = 0; b < buttons; ++b)
            if (Has(bd.gamepad.buttons[b], kPadAxes[i])) { f.tapped[b] = true; anyControlDown = true; }
        }
        break;
      }
      case EventType::Back: f.back = true; break;
      case EventType::PointerDown:  // a tap anywhere on the screen
        if (hasScreenTap) f.Tap(screenTap);
        break;
      default: break;
    }
  }
  if (anyControlDown && hasScreenTap) f.Tap(screenTap);

  auto keyHeld = [&](const std::vector<std::string>& names) {
    for (auto& n : names)
      if (Has(keysHeld_, n)) return true;
    return false;
  };
  auto padHeld = [&](const std::vector<std::string>& names) {
    for (auto& n : names) {
      // Triggers can be bound as buttons but report as axes, so they are held by value; other
      // names are looked up among the held pad buttons.
      int ai = PadAxisIndex(n);
      if (ai >= 4 ? padAxes_[static_cast<size_t>(ai)] > 0.5f : Has(padHeld_, n)) return true;
    }
    return false;
  };
  for (size_t i = 0; i < buttons; ++i) {
    if (keyHeld(bd.keyboard.buttons[i]) || padHeld(bd.gamepad.buttons[i])) f.held[i] = true;
  }
  for (size_t a = 0; a < kAxisCount; ++a) {
    const AxisBinding& kb = bd.keyboard.axes[a];
    float kv = (keyHeld(kb.positive) ? 1.f : 0.f) - (keyHeld(kb.negative) ? 1.f : 0.f);
    f.Axis(static_cast<AxisId>(a), kv);
    const AxisBinding& pb = bd.gamepad.axes[a];
    float pv = (padHeld(pb.positive) ? 1.f : 0.f) - (padHeld(pb.negative) ? 1.f : 0.f);
    f.Axis(static_cast<AxisId>(a), pv);
    int ai = PadAxisIndex(pb.padAxis);
    if (ai >= 0) {
      float v = padAxes_[static_cast<size_t>(ai)] * (pb.invert ? -1.f : 1.f);
      // Values past the dead zone are not rescaled: with a deadzone of 0.2, 0.15 reads 0 and 0.25
      // stays 0.25.
      if (std::abs(v) < bd.deadzone) v = 0;
      f.Axis(static_cast<AxisId>(a), v);
    }
  }
}

void Controls::Frame(Engine& e) {
  frame_ = e.time().frameCount;
  InputQueue& q = e.Service<InputQueue>();
  // The script steps before its events are injected, because a wait that ends now starts the next
  // segment, whose first events can be due in this same frame.
  if (std::string error; !script_.Step(frame_, host_, error)) {
    log::Error("{}", error);
    e.Quit(1);
  }
  script_.InjectEvents(frame_, q);
  if (tape_) tape_->Events(frame_, q);
  for (auto& fn : consumers_) fn(q);

  ControlFrame f;
  ReadDevices(q, f);
  script_.Contribute(frame_, f);
  // Indexed, so a source that adds another during Contribute cannot invalidate the loop.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Contribute(f);
  if (tape_) tape_->Merged(frame_, f);

  // down_ needs last frame's held_ and up_ needs last frame's active_, so both are worked out
  // before those are overwritten. Taps alone in frames 10 and 11 give down in both and up in 12; a
  // button held in 10 and tapped again in 11 gives no new down.
  for (size_t i = 0; i < ButtonCount(); ++i) {
    bool active = f.held[i] || f.tapped[i];
    down_[i] = active && !held_[i];
    up_[i] = active_[i] && !active;
    active_[i] = active;
    held_[i] = f.held[i];
  }
  for (size_t a = 0; a < kAxisCount; ++a) axis_[a] = math::Clamp(f.axis[a], -1, 1);
  back_ = f.back;
  if (recording_) Record();
}

// Starts from nothing held and axes at 0, so a button already held is written as a hold in the
// first recorded frame.
void Controls::StartRecording() {
  recording_ = true;
  record_ = "# recorded controls\n";
  recordedAxis_ = {};
  wasHeld_ = {};
}

// Writes only changes: a button held from frame 10 through 13 gives a hold at 10 and a release at
// 14.
void Controls::Record() {
  char line[96];
  auto emit = [&](const char* cmd, const char* name) {
    std::snprintf(line, sizeof line, "%lld %s %s\n", static_cast<long long>(frame_), cmd, name);
    record_ += line;
  };
  for (size_t i = 0; i < ButtonCount(); ++i) {
    const char* name = ButtonName(static_cast<Button>(i));
    if (held_[i] && !wasHeld_[i]) emit("hold", name);
    if (!held_[i] && wasHeld_[i]) emit("release", name);
    if (active_[i] && !held_[i]) emit("press", name);  // a tap within the frame
    wasHeld_[i] = held_[i];
  }
  for (size_t a = 0; a < kAxisCount; ++a) {
    if (axis_[a] == recordedAxis_[a]) continue;
    // Nine significant digits bring back the same float when the text is parsed.
    std::snprintf(line, sizeof line, "%lld axis %s %.9g\n", static_cast<long long>(frame_),
                  AxisName(static_cast<AxisId>(a)), static_cast<double>(axis_[a]));
    record_ += line;
    recordedAxis_[a] = axis_[a];
  }
  if (back_) {
    std::snprintf(line, sizeof line, "%lld back\n", static_cast<long long>(frame_));
    record_ += line;
  }
}
}  // namespace ink::input
