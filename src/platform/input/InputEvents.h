#pragma once
// Device input in a backend-neutral form. The SDL backend fills the queue each
// frame; the UI kit and the touch-control kit read it. Positions are in UI
// reference units (1280x720, origin bottom-left, y up), already letterbox-mapped.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ink::input {

enum class EventType : uint8_t {
  KeyDown, KeyUp,             // key: SDL key name in lower case ("a", "space", "left shift", "escape", "f12")
  PointerDown, PointerMove, PointerUp,  // pointer: 0 = mouse, touches 1..n
  Wheel,                      // wheel: delta.y > 0 scrolls up
  PadButtonDown, PadButtonUp, // key: "a", "b", "x", "y", "leftshoulder", "rightshoulder", "dpup", ..., "back", "start"
  PadAxis,                    // key: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"; value -1..1
                              // (as SDL reports them: stick y grows downward; triggers 0..1)
  Back,                       // device back key (Escape, pad B)
  Quit,
};

struct Event {
  EventType type;
  std::string key;
  int pointer = 0;
  Vector2 position;  // UI reference units
  Vector2 delta;
  float value = 0;
  bool repeat = false;
};

// One frame's events, plus held state for polling. Clear() drops the events
// only; held keys, pointers and pad axes follow the Down/Up events pushed.
class InputQueue {
 public:
  void Push(Event e) {
    Track(e);
    events_.push_back(std::move(e));
  }
  const std::vector<Event>& events() const { return events_; }
  void Clear() { events_.clear(); }

  bool IsKeyHeld(std::string_view key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }
  bool IsPadButtonHeld(std::string_view b) const { return std::find(pad_.begin(), pad_.end(), b) != pad_.end(); }
  bool IsPointerDown(int pointer) const {
    for (auto& p : pointers_) if (p.id == pointer) return p.down;
    return false;
  }
  // Last known position of a pointer (the mouse hovers, so it has one while up).
  Vector2 PointerPosition(int pointer) const {
    for (auto& p : pointers_) if (p.id == pointer) return p.pos;
    return {};
  }
  float PadAxisValue(std::string_view axis) const {
    for (auto& a : axes_) if (a.name == axis) return a.value;
    return 0;
  }

 private:
  struct Pointer { int id; bool down; Vector2 pos; };
  struct Axis { std::string name; float value; };
  void Track(const Event& e) {
    switch (e.type) {
      case EventType::KeyDown: if (!IsKeyHeld(e.key)) keys_.push_back(e.key); break;
      case EventType::KeyUp: std::erase(keys_, e.key); break;
      case EventType::PadButtonDown: if (!IsPadButtonHeld(e.key)) pad_.push_back(e.key); break;
      case EventType::PadButtonUp: std::erase(pad_, e.key); break;
      case EventType::PadAxis: {
        for (auto& a : axes_) if (a.name == e.key) { a.value = e.value; return; }
        axes_.push_back({e.key, e.value});
        break;
      }
      case EventType::PointerDown: case EventType::PointerMove: case EventType::PointerUp: {
        bool down = e.type == EventType::PointerDown || (e.type == EventType::PointerMove && IsPointerDown(e.pointer));
        for (auto& p : pointers_)
          if (p.id == e.pointer) { p.down = down; p.pos = e.position; return; }
        pointers_.push_back({e.pointer, down, e.position});
        break;
      }
      default: break;
    }
  }
  std::vector<Event> events_;
  std::vector<std::string> keys_, pad_;
  std::vector<Pointer> pointers_;
  std::vector<Axis> axes_;
};

}  // namespace ink::input
