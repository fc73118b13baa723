#pragma once
// Device input in a backend-neutral form. The SDL backend fills the queue each
// frame; the UI kit and the touch-control kit read it. Positions are in UI
// reference units (1280x720, origin bottom-left, y up), already letterbox-mapped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ink::input {

enum class EventType : uint8_t {
  KeyDown, KeyUp,             // key: SDL key name in lower case ("a", "space", "left shift", "escape", "f12")
  PointerDown, PointerMove, PointerUp,  // pointer: 0 = mouse, touches 1..n
  Wheel,                      // wheel: delta.y > 0 scrolls up
  PadButtonDown, PadButtonUp, // key: "a", "b", "x", "y", "leftshoulder", "rightshoulder", "dpup", ..., "back", "start"
  PadAxis,                    // key: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"; value -1..1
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

// One frame's events, plus held state for polling.
class InputQueue {
 public:
  void Push(Event e) { events_.push_back(std::move(e)); }
  const std::vector<Event>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace ink::input
