#include "platform/input/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/input/Controls.h"

namespace ink::input {
namespace {
constexpr int64_t kForever = std::numeric_limits<int64_t>::max();
constexpr int64_t kMaxFrame = 1'000'000'000'000;  // ~530 years at 60 Hz: no sums can overflow

Event MakeEvent(EventType t, std::string key = {}, int pointer = 0, Vector2 pos = {}) {
  Event e;
  e.type = t;
  e.key = std::move(key);
  e.pointer = pointer;
  e.position = pos;
  return e;
}

bool ToInt(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno || *end) return false;
  out = v;
  return true;
}

bool ToFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(s.c_str(), &end);
  if (errno || *end || !std::isfinite(v)) return false;
  out = v;
  return true;
}
}  // namespace

void InputScript::Clear() {
  holds_.clear();
  axes_.clear();
  events_.clear();
  last_ = 0;
}

void InputScript::Press(int64_t frame, Button b) {
  holds_.push_back({b, frame, frame + 1, true});
  Touch(frame);
}

void InputScript::Hold(int64_t frame, Button b, int64_t frames) {
  holds_.push_back({b, frame, frames > 0 ? frame + frames : kForever, false});
  Touch(frames > 0 ? frame + frames : frame);
}

void InputScript::Release(int64_t frame, Button b) {
  for (auto& h : holds_)
    if (h.button == b && !h.tap && h.start < frame && h.end > frame) h.end = frame;
  Touch(frame);
}

void InputScript::SetAxis(int64_t frame, AxisId a, float value, int64_t frames) {
  // An open span of the same axis ends where the new one starts.
  for (auto& s : axes_)
    if (s.axis == a && s.start < frame && s.end == kForever) s.end = frame;
  axes_.push_back({a, math::Clamp(value, -1, 1), frame, frames > 0 ? frame + frames : kForever});
  Touch(frames > 0 ? frame + frames : frame);
}

void InputScript::PushEvent(int64_t frame, Event e) {
  auto it = std::upper_bound(events_.begin(), events_.end(), frame,
                             [](int64_t f, const Timed& t) { return f < t.frame; });
  events_.insert(it, Timed{frame, std::move(e)});
  Touch(frame);
}

void InputScript::Click(int64_t frame, Vector2 pos) {
  Event d = MakeEvent(EventType::PointerDown, {}, 0, pos);
  Event u = MakeEvent(EventType::PointerUp, {}, 0, pos);
  PushEvent(frame, d);
  PushEvent(frame + 1, u);
}

void InputScript::InjectEvents(int64_t frame, InputQueue& queue) const {
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const Timed& t, int64_t f) { return t.frame < f; });
  for (; it != events_.end() && it->frame == frame; ++it) queue.Push(it->event);
}

void InputScript::Contribute(int64_t frame, ControlFrame& out) const {
  for (auto& h : holds_) {
    if (frame < h.start || frame >= h.end) continue;
    if (h.tap) out.Tap(h.button);
    else out.Hold(h.button);
    if (frame == h.start) out.Tap(h.button);
  }
  // The latest-starting span that covers the frame decides each axis.
  for (size_t a = 0; a < kAxisCount; ++a) {
    const AxisSpan* best = nullptr;
    for (auto& s : axes_)
      if (static_cast<size_t>(s.axis) == a && frame >= s.start && frame < s.end && (!best || s.start >= best->start))
        best = &s;
    if (best) out.Axis(best->axis, best->value);
  }
}

bool InputScript::Parse(std::string_view text, const std::string& sourceName, std::string& error) {
  InputScript parsed;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  int64_t prevFrame = 0;
  auto fail = [&](const std::string& why) {
    error = sourceName + " line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    std::vector<std::string> w;
    for (std::string t; ls >> t;) w.push_back(t);
    if (w.empty()) continue;
    int64_t frame = 0;
    bool relative = w[0][0] == '+';
    if (!ToInt(relative ? w[0].substr(1) : w[0], frame) || frame < 0 || frame > kMaxFrame)
      return fail("expected a frame number (or +N) first, got \"" + w[0] + "\"");
    if (relative) frame += prevFrame;
    if (frame > kMaxFrame) return fail("frame number too large");
    prevFrame = frame;
    if (w.size() < 2) return fail("missing command after the frame number");
    const std::string& cmd = w[1];
    auto need = [&](size_t lo, size_t hi) { return w.size() >= lo && w.size() <= hi; };
    auto button = [&](const std::string& n, Button& b) { return ParseButton(n, b); };
    if (cmd == "press" || cmd == "hold" || cmd == "release") {
      if (!(cmd == "hold" ? need(3, 4) : need(3, 3))) return fail("usage: FRAME " + cmd + " BUTTON" + (cmd == "hold" ? " [FRAMES]" : ""));
      Button b;
      if (!button(w[2], b)) return fail("unknown button \"" + w[2] + "\" (" + ButtonNames() + ")");
      if (cmd == "press") parsed.Press(frame, b);
      else if (cmd == "release") parsed.Release(frame, b);
      else {
        int64_t n = 0;
        if (w.size() == 4 && (!ToInt(w[3], n) || n <= 0 || n > kMaxFrame))
          return fail("hold length must be a whole number of frames above 0");
        parsed.Hold(frame, b, n);
      }
    } else if (cmd == "axis") {
      if (!need(4, 5)) return fail("usage: FRAME axis Horizontal|Vertical VALUE [FRAMES]");
      AxisId a;
      if (!ParseAxis(w[2], a)) return fail("unknown axis \"" + w[2] + "\" (Horizontal or Vertical)");
      float v = 0;
      if (!ToFloat(w[3], v) || v < -1 || v > 1) return fail("axis value must be a number from -1 to 1");
      int64_t n = 0;
      if (w.size() == 5 && (!ToInt(w[4], n) || n <= 0 || n > kMaxFrame))
        return fail("axis length must be a whole number of frames above 0");
      parsed.SetAxis(frame, a, v, n);
    } else if (cmd == "click") {
      float x, y;
      if (!need(4, 4) || !ToFloat(w[2], x) || !ToFloat(w[3], y)) return fail("usage: FRAME click X Y (UI units)");
      parsed.Click(frame, {x, y});
    } else if (cmd == "pointer") {
      int64_t id;
      float x, y;
      if (!need(6, 6) || !ToInt(w[3], id) || id < 0 || id > 64 || !ToFloat(w[4], x) || !ToFloat(w[5], y))
        return fail("usage: FRAME pointer down|move|up ID X Y");
      EventType t;
      if (w[2] == "down") t = EventType::PointerDown;
      else if (w[2] == "move") t = EventType::PointerMove;
      else if (w[2] == "up") t = EventType::PointerUp;
      else return fail("pointer action must be down, move or up");
      parsed.PushEvent(frame, MakeEvent(t, {}, static_cast<int>(id), {x, y}));
    } else if (cmd == "key") {
      if (w.size() < 3) return fail("usage: FRAME key NAME");
      std::string name = w[2];
      for (size_t i = 3; i < w.size(); ++i) name += " " + w[i];  // "left shift"
      parsed.PushEvent(frame, MakeEvent(EventType::KeyDown, name));
      parsed.PushEvent(frame + 1, MakeEvent(EventType::KeyUp, name));
    } else if (cmd == "back") {
      if (!need(2, 2)) return fail("usage: FRAME back");
      parsed.PushEvent(frame, MakeEvent(EventType::Back));
    } else {
      return fail("unknown command \"" + cmd + "\" (press hold release axis click pointer key back)");
    }
  }
  *this = std::move(parsed);
  return true;
}

bool InputScript::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read input script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

}  // namespace ink::input
