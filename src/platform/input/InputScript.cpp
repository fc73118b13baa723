/*
 * Plays a text script into the controls, frame by frame. Parse stores each line under the frame
 * written in it, and each waiting game command closes a segment of the script. Step runs due
 * commands and, when a wait ends, sets how far the next segment is shifted; until then that
 * segment stays inactive. InjectEvents and Contribute use these shifts to match written frames to
 * engine frames and leave the script unchanged, so Step must come first in a frame for a segment
 * to start in the frame its wait ends.
 */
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
// Marks an open end. At passes it through unshifted, since adding a shift could overflow.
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

// Accepts the whole string or nothing: trailing text such as 12x fails on *end. The empty check is
// needed for a lone + in a script, whose number part is empty and would read as 0.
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

// Registered commands in defs_ stay. One segment with shift 0 is left, so calls made afterwards
// use engine frames at once.
void InputScript::Clear() {
  holds_.clear();
  axes_.clear();
  events_.clear();
  commands_.clear();
  shift_.assign(1, 0);
  segLast_.assign(1, 0);
  seg_ = 0;
  next_ = 0;
  waitStart_ = -1;
  failed_ = false;
  last_ = 0;
}

void InputScript::Touch(int64_t f) {
  last_ = std::max(last_, f);
  int64_t& segLast = segLast_[static_cast<size_t>(seg_)];
  segLast = std::max(segLast, f);
}

int64_t InputScript::At(int64_t frame, int seg) const {
  if (!Active(seg)) return kUnknown;
  if (frame == kForever) return kForever;
  return frame + Shift(seg);
}

void InputScript::Press(int64_t frame, Button b) {
  holds_.push_back({b, frame, frame + 1, true, seg_, seg_});
  Touch(frame);
}

// A length of 0 or less leaves the hold open until a Release. Ends are exclusive, so frame 10 with
// a length of 5 covers 10 to 14.
void InputScript::Hold(int64_t frame, Button b, int64_t frames) {
  holds_.push_back({b, frame, frames > 0 ? frame + frames : kForever, false, seg_, seg_});
  Touch(frames > 0 ? frame + frames : frame);
}

// Ends open holds that began earlier, and cuts short a fixed-length hold of the same segment that
// is still running: frame 10 for 20 frames, released at 15, ends at 15 instead of 30. Presses are
// left alone, as is a hold of the same segment starting in the release frame itself.
void InputScript::Release(int64_t frame, Button b) {
  // Segments only grow, so a span of an earlier segment ends after any wait between.
  for (auto& h : holds_)
    if (h.button == b && !h.tap && h.end == kForever && (h.startSeg < seg_ || h.start < frame)) {
      h.end = frame;
      // The end now shifts with the segment of the release, not with that of the hold.
      h.endSeg = seg_;
    } else if (h.button == b && !h.tap && h.startSeg == seg_ && h.endSeg == seg_ && h.start < frame && h.end > frame) {
      h.end = frame;
    }
  Touch(frame);
}

// A fixed-length span is not cut. Contribute lets the later start win, so the older value returns
// if it outlasts the new span: 1 from frame 0 for 100 frames and -1 from 20 for 10 reads 1 again
// at 30.
void InputScript::SetAxis(int64_t frame, AxisId a, float value, int64_t frames) {
  // An open span of the same axis ends where the new one starts.
  for (auto& s : axes_)
    if (s.axis == a && s.end == kForever && (s.startSeg < seg_ || s.start < frame)) {
      s.end = frame;
      s.endSeg = seg_;
    }
  axes_.push_back({a, math::Clamp(value, -1, 1), frame, frames > 0 ? frame + frames : kForever, seg_, seg_});
  Touch(frames > 0 ? frame + frames : frame);
}

// Keeps events_ sorted by segment and frame for the search in InjectEvents. upper_bound inserts
// after equal keys, so events of one frame are replayed in the order they were added.
void InputScript::PushEvent(int64_t frame, Event e) {
  const int seg = seg_;
  auto it = std::upper_bound(events_.begin(), events_.end(), std::pair{seg, frame},
                             [](std::pair<int, int64_t> k, const Timed& t) {
                               return k.first < t.seg || (k.first == t.seg && k.second < t.frame);
                             });
  events_.insert(it, Timed{frame, std::move(e), seg});
  Touch(frame);
}

void InputScript::Click(int64_t frame, Vector2 pos) {
  Event d = MakeEvent(EventType::PointerDown, {}, 0, pos);
  Event u = MakeEvent(EventType::PointerUp, {}, 0, pos);
  // The release comes a frame later, so the pointer reads as down in between.
  PushEvent(frame, d);
  PushEvent(frame + 1, u);
}

// Works back from the engine frame to the written one in each started segment. Only an exact match
// counts, so a skipped frame loses its events and a repeated call pushes them twice.
void InputScript::InjectEvents(int64_t frame, InputQueue& queue) const {
  for (int seg = 0; Active(seg); ++seg) {
    const int64_t written = frame - Shift(seg);
    auto it = std::lower_bound(events_.begin(), events_.end(), std::pair{seg, written},
                               [](const Timed& t, std::pair<int, int64_t> k) {
                                 return t.seg < k.first || (t.seg == k.first && t.frame < k.second);
                               });
    for (; it != events_.end() && it->seg == seg && it->frame == written; ++it) queue.Push(it->event);
  }
}

void InputScript::Contribute(int64_t frame, ControlFrame& out) const {
  // A span whose end lies in a segment still waiting goes on until that segment runs.
  auto covers = [&](int64_t start, int startSeg, int64_t end, int endSeg, int64_t& from) {
    from = At(start, startSeg);
    if (from == kUnknown || frame < from) return false;
    const int64_t to = Active(endSeg) ? At(end, endSeg) : kForever;
    return frame < to;
  };
  for (auto& h : holds_) {
    int64_t from = 0;
    if (!covers(h.start, h.startSeg, h.end, h.endSeg, from)) continue;
    if (h.tap) out.Tap(h.button);
    else out.Hold(h.button);
    if (frame == from) out.Tap(h.button);
  }
  // The latest-starting span that covers the frame decides each axis.
  for (size_t a = 0; a < kAxisCount; ++a) {
    const AxisSpan* best = nullptr;
    int64_t bestFrom = 0;
    for (auto& s : axes_) {
      int64_t from = 0;
      // The >= lets the span added last win when several start in the same frame.
      if (static_cast<size_t>(s.axis) == a && covers(s.start, s.startSeg, s.end, s.endSeg, from) &&
          (!best || from >= bestFrom)) {
        best = &s;
        bestFrom = from;
      }
    }
    // Axis keeps the larger magnitude, so a scripted 0 does not hold back a pushed stick.
    if (best) out.Axis(best->axis, best->value);
  }
}

// Parse looks names up and copies waits into each command, so definitions must be added before the
// script is parsed. Built-in names are matched first, so a definition called press is never
// reached.
void InputScript::AddCommand(ScriptCommandDef def) {
  std::erase_if(defs_, [&](const ScriptCommandDef& s) { return s.name == def.name; });
  defs_.push_back(std::move(def));
}

// Runs due commands in order, several in one frame if need be, and stops at the first that is not
// due or still waiting. An error is returned once; after it no more commands run.
bool InputScript::Step(int64_t frame, ScriptHost* host, std::string& error) {
  if (failed_) return true;  // reported once already
  while (next_ < commands_.size()) {
    Command& c = commands_[next_];
    const int64_t at = At(c.cmd.frame, c.seg);
    if (at == kUnknown || frame < at) return true;
    if (!host) {
      error = c.cmd.Where() + "\"" + c.cmd.name + "\" cannot run here (nothing runs game commands)";
      failed_ = true;
      return false;
    }
    if (!c.waits) {
      ++next_;
      if (!host->Run(c.cmd, error)) {
        failed_ = true;
        return false;
      }
      continue;
    }
    if (waitStart_ < 0) waitStart_ = frame;
    switch (host->Poll(c.cmd, frame - waitStart_, error)) {
      case ScriptHost::WaitResult::Waiting: return true;
      case ScriptHost::WaitResult::Failed: failed_ = true; return false;
      case ScriptHost::WaitResult::Done: break;
    }
    // The next segment starts now: its lines run as late as this wait took.
    const size_t nextSeg = static_cast<size_t>(c.seg) + 1;
    // The shift is the whole delay, not an addition to the earlier one: a wait written at 100 that
    // ends at 135 gives 35, so a line at 120 runs at 155. If the next wait, written at 200, ends
    // at 240, the shift after it is 40.
    if (nextSeg < shift_.size()) shift_[nextSeg] = frame - c.cmd.frame;
    waitStart_ = -1;
    ++next_;
  }
  return true;
}

// True once all commands have run and the frame is past the last one used in each segment. An open
// hold counts only by its start, so it does not keep the script unfinished. A failed script does
// not count as finished.
bool InputScript::Finished(int64_t frame) const {
  if (next_ < commands_.size() || failed_) return false;
  for (size_t s = 0; s < shift_.size(); ++s) {
    if (shift_[s] == kUnknown) return false;
    if (frame <= segLast_[s] + shift_[s]) return false;
  }
  return true;
}

// A wait is pending only once it has been polled, not while its frame is still ahead.
const ScriptCommand* InputScript::PendingWait() const {
  if (next_ >= commands_.size() || !commands_[next_].waits) return nullptr;
  return waitStart_ >= 0 ? &commands_[next_].cmd : nullptr;
}

// Builds a separate script and moves it in only at the end, so a bad line leaves the current
// script and its progress as they were.
bool InputScript::Parse(std::string_view text, const std::string& sourceName, std::string& error) {
  InputScript parsed;
  parsed.defs_ = defs_;
  int64_t waitFrame = -1;  // frame of the last wait: later lines may not come before it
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
    // Counts from the previous command line, or from 0 on the first: 10 and then +5 is 15.
    if (relative) frame += prevFrame;
    if (frame > kMaxFrame) return fail("frame number too large");
    // A line after a wait belongs to the next segment, which starts at the wait's written frame,
    // so an earlier one would be due before its segment began.
    if (frame < waitFrame)
      return fail("frame " + std::to_string(frame) + " comes before the wait at frame " + std::to_string(waitFrame));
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
    } else if (auto def = std::find_if(parsed.defs_.begin(), parsed.defs_.end(),
                                        [&](const ScriptCommandDef& s) { return s.name == cmd; });
               def != parsed.defs_.end()) {
      const size_t args = w.size() - 2;
      if (args < def->minArgs || args > def->maxArgs) return fail("usage: FRAME " + def->usage);
      ScriptCommand c{cmd, std::vector<std::string>(w.begin() + 2, w.end()), frame, lineNo, sourceName};
      parsed.commands_.push_back({std::move(c), def->waits, parsed.seg_});
      parsed.Touch(frame);
      if (def->waits) {
        // What follows runs once the wait has ended.
        ++parsed.seg_;
        parsed.shift_.push_back(kUnknown);
        parsed.segLast_.push_back(frame);
        waitFrame = frame;
      }
    } else {
      std::string known = "press hold release axis click pointer key back";
      for (auto& sp : parsed.defs_) known += " " + sp.name;
      return fail("unknown command \"" + cmd + "\" (" + known + ")");
    }
  }
  // Lines between waits may be out of order, but Step stops at the first command not yet due, so
  // they are sorted here. The stable sort keeps file order within a frame.
  std::stable_sort(parsed.commands_.begin(), parsed.commands_.end(), [](const Command& a, const Command& b) {
    return a.seg < b.seg || (a.seg == b.seg && a.cmd.frame < b.cmd.frame);
  });
  parsed.seg_ = 0;  // programmatic calls afterwards use engine frames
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
