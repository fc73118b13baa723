/*
 * Recorder and Player are put on input::Controls as its tape and work through two hooks, and each
 * frame needs Events to run before Merged. While recording, Events filters the queue into pending_
 * and Merged packs it with the button masks into a Frame, stored only when something changed.
 * During playback, Events swaps the queue for the recorded events and Merged rebuilds the
 * controls, carrying held buttons and axes forward from the last line reached. Both sides hash the
 * fight at the top of Events, so the hashes compare the same moment of a frame.
 */
#include "replay/ReplayTape.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "replay/FightStateHash.h"

namespace ink::replay {

// The replay stores names in bit order, so Player::Start can map bit i to the right button even if
// another build numbers its buttons differently.
std::vector<std::string> LayoutButtons() {
  std::vector<std::string> names;
  for (size_t i = 0; i < input::ButtonCount(); ++i) names.emplace_back(input::ButtonName(static_cast<input::Button>(i)));
  return names;
}

namespace {
// The clamp keeps the shift defined: pointers above 63 share bit 63 and negative ones share bit 0.
uint64_t Bit(int pointer) { return uint64_t{1} << std::clamp(pointer, 0, 63); }
}  // namespace

// ---------------------------------------------------------------- Recorder

Recorder::Recorder(Engine& engine) : engine_(engine) {}

Recorder::~Recorder() { Stop(); }

void Recorder::Start() {
  Stop();
  frames_.clear();
  checkpoints_.clear();
  pending_.clear();
  pointersDown_ = 0;
  padHigh_.clear();
  // Compared with this blank frame, leading frames in which nothing is pressed need no line.
  last_ = Frame{};
  const Time& t = engine_.time();
  startFrame_ = t.frameCount;
  startTime_ = t.time;
  startUnscaled_ = t.unscaledTime;
  // Freshly seeded is the common case (a fight from the command line): a word instead of 5 KB.
  Random& rnd = engine_.random();
  // Equal engines mean nothing has been drawn since seeding, so the seed alone restores the
  // sequence and randomState_ stays empty.
  if (rnd.engine() == std::mt19937_64(rnd.seed())) {
    randomState_.clear();
  } else {
    std::ostringstream s;
    s << rnd.engine();
    randomState_ = s.str();
  }
  input::Controls::Of(engine_).SetTape(this);
  on_ = true;
}

void Recorder::Stop() {
  if (!on_) return;
  on_ = false;
  // Another tape may have taken the controls since Start; only our own is removed.
  if (auto* c = engine_.FindService<input::Controls>(); c && c->tape() == this) c->SetTape(nullptr);
}

void Recorder::FillStart(Header& h) const {
  h.seed = engine_.random().seed();
  h.randomState = randomState_;
  h.startFrame = startFrame_;
  h.startTime = startTime_;
  h.startUnscaledTime = startUnscaled_;
  h.buttons = LayoutButtons();
}

void Recorder::Events(int64_t frame, input::InputQueue& queue) {
  // Taken before this frame's input is applied. With a checkpoint every 60 frames, frames 120 and
  // 180 are hashed and 121 is not.
  if (frame % kCheckpointEvery == 0) checkpoints_.push_back({frame, FightStateHash(engine_)});
  pending_.clear();
  using input::EventType;
  for (const input::Event& e : queue.events()) {
    switch (e.type) {
      // The mask tracks which pointers are down so that drags are kept. It starts at zero, so a
      // pointer already down at Start has its moves dropped until it is pressed again.
      case EventType::PointerDown: pointersDown_ |= Bit(e.pointer); break;
      case EventType::PointerUp: pointersDown_ &= ~Bit(e.pointer); break;
      case EventType::PointerMove:
        if (!(pointersDown_ & Bit(e.pointer))) continue;  // a hovering mouse steers nothing
        break;
      case EventType::PadAxis: {
        // Menus step once each time a stick passes half way; the controls keep the stick itself.
        const bool high = std::abs(e.value) >= 0.5f;
        // Only crossings are kept: values 0.2, 0.6, 0.7, 0.3 on one axis give dropped, kept,
        // dropped, kept. An axis first seen above half way counts as a crossing.
        auto it = std::find_if(padHigh_.begin(), padHigh_.end(), [&](auto& p) { return p.first == e.key; });
        if (it == padHigh_.end()) {
          padHigh_.emplace_back(e.key, high);
          if (!high) continue;
        } else {
          if (it->second == high) continue;
          it->second = high;
        }
        break;
      }
      case EventType::Back:
      case EventType::Quit: continue;  // the back key is in the merged controls
      default: break;
    }
    // Events over the limit are dropped, but the pointer and stick tracking above has already
    // taken them into account.
    if (pending_.size() < kMaxEventsPerFrame) pending_.push_back(e);
  }
}

void Recorder::Merged(int64_t frame, input::ControlFrame& m) {
  Frame f;
  f.frame = frame;
  for (size_t i = 0; i < input::ButtonCount() && i < 32; ++i) {
    const uint32_t bit = 1u << i;
    // A button both held and tapped is written as held alone.
    if (m.held[i]) f.held |= bit;
    else if (m.tapped[i]) f.tapped |= bit;
  }
  for (size_t a = 0; a < 2 && a < input::kAxisCount; ++a) f.axis[a] = math::Clamp(m.axis[a], -1, 1);
  f.back = m.back;
  f.events = std::move(pending_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  pending_.clear();
  if (!f.SameSteadyState(last_) || !f.Quiet()) {
    // Copied before f is moved away; the events are dropped because last_ serves only to compare
    // steady state.
    last_ = f;
    last_.events.clear();
    frames_.push_back(std::move(f));
  }
}

// ---------------------------------------------------------------- Player

Player::Player(Engine& engine, const Replay& replay) : engine_(engine), replay_(replay) {}

Player::~Player() { Stop(); }

// Every button name is resolved before the tape goes on, so a failure leaves the controls as they
// were.
bool Player::Start(std::string& error) {
  buttonIndex_.clear();
  for (const std::string& name : replay_.header.buttons) {
    input::Button b;
    if (!input::ParseButton(name, b)) {
      error = "the replay uses a button this build does not have: " + name;
      return false;
    }
    buttonIndex_.push_back(static_cast<int>(b));
  }
  cursor_ = 0;
  checkpoint_ = 0;
  // This points into replay_.frames, so that vector must not change during playback.
  steady_ = nullptr;
  divergedAt_ = 0;
  lastMatched_ = replay_.header.startFrame;
  passed_ = 0;
  input::Controls::Of(engine_).SetTape(this);
  on_ = true;
  return true;
}

void Player::Stop() {
  if (!on_) return;
  on_ = false;
  if (auto* c = engine_.FindService<input::Controls>(); c && c->tape() == this) c->SetTape(nullptr);
}

const Frame* Player::Current(int64_t frame) {
  while (cursor_ < replay_.frames.size() && replay_.frames[cursor_].frame <= frame) steady_ = &replay_.frames[cursor_++];
  return steady_ && steady_->frame == frame ? steady_ : nullptr;
}

void Player::Events(int64_t frame, input::InputQueue& queue) {
  while (checkpoint_ < replay_.checkpoints.size() && replay_.checkpoints[checkpoint_].frame < frame) ++checkpoint_;
  if (checkpoint_ < replay_.checkpoints.size() && replay_.checkpoints[checkpoint_].frame == frame) {
    const uint64_t now = FightStateHash(engine_);
    const uint64_t want = replay_.checkpoints[checkpoint_].hash;
    if (now == want) {
      // After the first difference later matches no longer count, so lastMatched_ and passed_
      // describe the run up to it.
      if (!divergedAt_) {
        lastMatched_ = frame;
        ++passed_;
      }
    } else if (!divergedAt_) {
      divergedAt_ = frame;
      expected_ = want;
      actual_ = now;
    }
    ++checkpoint_;
  }
  // Only what was recorded reaches the UI and the controls: no device, widget, script or bot.
  queue.Clear();
  if (const Frame* f = Current(frame))
    for (const Event& e : f->events) queue.Push(e);
}

void Player::Merged(int64_t frame, input::ControlFrame& m) {
  m = input::ControlFrame{};
  const Frame* now = Current(frame);
  const Frame* f = steady_;
  if (!f) return;
  for (size_t i = 0; i < buttonIndex_.size(); ++i) {
    const auto b = static_cast<size_t>(buttonIndex_[i]);
    if (b >= m.held.size()) continue;
    // Held buttons last until a later line changes them, while taps and back apply only on the
    // exact frame of their line.
    if (f->held & (1u << i)) m.held[b] = true;
    if (now && (now->tapped & (1u << i))) m.tapped[b] = true;
  }
  for (size_t a = 0; a < 2 && a < input::kAxisCount; ++a) m.axis[a] = f->axis[a];
  m.back = now && now->back;
}

}  // namespace ink::replay
