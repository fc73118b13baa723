/*
 * Plays named states, each a list of tween steps on this node or nodes below it. Play resolves
 * targets and start times into live_, then Update feeds frame time to Advance, which turns elapsed
 * time into a 0 to 1 position per step and has Apply write the value. A step reads its start value
 * only when it first runs, so it can continue from whatever an earlier step left. When the length
 * is reached, the state either wraps around or ends and calls onComplete.
 */
#include "platform/ui/UIAnimator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace ink::ui {

REGISTER_COMPONENT(UIAnimator);

namespace {
// Current and Apply branch on these same names, so a new tween needs a case in both; in Current,
// fade is the final fallback.
const char* kTweens[] = {"move", "anchor", "scale", "fade", "rotate"};
}

void AnimStep::Reflect(FieldVisitor& v) {
  v("tween", tween, FieldOpt::Required);
  v("target", target);
  v("from", from);
  v("to", to, FieldOpt::Required);
  v("duration", duration);
  v("delay", delay);
  v("ease", ease);
  v("chain", chain);
  if (!v.reading()) return;
  if (std::find(std::begin(kTweens), std::end(kTweens), tween) == std::end(kTweens))
    v.Error("tween", "unknown tween \"" + tween + "\" (move anchor scale fade rotate)");
  // Null passes here because a missing from means the target's value when the step begins; to is
  // refused separately when null.
  auto okValue = [](const Json& j) {
    return j.is_null() || j.is_number() || (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number());
  };
  if (!okValue(from)) v.Error("from", "expected a number or [x, y]");
  if (!okValue(to) || to.is_null()) v.Error("to", "expected a number or [x, y]");
  if (duration < 0 || delay < 0) v.Error("duration", "durations and delays cannot be negative");
}

void UIAnimator::Reflect(FieldVisitor& v) {
  v("states", states);
  v("playOnEnable", playOnEnable);
  v("unscaledTime", unscaledTime);
}

void UIAnimator::OnEnable() {
  if (!playOnEnable.empty()) Play(playOnEnable);
}

float UIAnimator::Length(const std::string& name) const {
  auto it = states.find(name);
  if (it == states.end()) return -1;
  float end = 0, prevEnd = 0;
  for (auto& s : it->second.steps) {
    // A chained step counts from the end of the step before it, others from zero. After a step of
    // 0.3, a chained one with delay 0.1 and duration 0.2 runs from 0.4 to 0.6.
    float start = (s.chain ? prevEnd : 0) + s.delay;
    prevEnd = start + s.duration;
    end = std::max(end, prevEnd);
  }
  return end;
}

Vector2 UIAnimator::Value(const Json& j, Vector2 def) {
  // A single number fills both axes, so a scale of 1.2 is uniform; fade and rotate use only x.
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  if (j.is_array() && j.size() == 2) return {j[0].get<float>(), j[1].get<float>()};
  return def;
}

float UIAnimator::Play(const std::string& name, std::function<void()> onComplete) {
  auto it = states.find(name);
  if (it == states.end()) {
    log::Warn("UIAnimator on \"{}\": no state \"{}\"", gameObject()->name(), name);
    // An unknown name leaves a state that is already playing untouched.
    return -1;
  }
  playing_ = &it->second;
  current_ = name;
  // Replaces the callback of a state still in progress, which is then dropped without being
  // called.
  onComplete_ = std::move(onComplete);
  elapsed_ = 0;
  length_ = Length(name);
  live_.clear();
  float prevEnd = 0;
  for (auto& s : it->second.steps) {
    GameObject* target = gameObject();
    if (!s.target.empty()) {
      Transform* t = transform()->Find(s.target);
      if (!t) {
        log::Warn("UIAnimator on \"{}\": state \"{}\" names a missing node \"{}\"", gameObject()->name(), name, s.target);
        continue;
      }
      target = t->gameObject();
    }
    float start = (s.chain ? prevEnd : 0) + s.delay;
    prevEnd = start + s.duration;
    // Live steps point into states, so its step lists must not be changed while one plays.
    live_.push_back({&s, target, start, false, {}, {}});
  }
  // Steps that start at once take their first value now: no frame shows the old look.
  Advance(0);
  // A state of zero length has already finished inside Advance, so onComplete can run before Play
  // returns.
  return length_;
}

void UIAnimator::Stop() {
  // Targets keep the values they have reached, and the callback is dropped, not called.
  playing_ = nullptr;
  live_.clear();
  onComplete_ = nullptr;
}

void UIAnimator::Finish() {
  // The small extra makes sure float rounding cannot leave elapsed_ just short of the length.
  if (playing_) Advance(length_ - elapsed_ + 1e-4f);
}

Vector2 UIAnimator::Current(const Live& l) const {
  Transform* t = l.target->transform();
  const std::string& k = l.step->tween;
  if (k == "move") return t->localPosition();
  if (k == "anchor") return RectTransform::Of(l.target)->anchoredPosition;
  if (k == "scale") return {t->localScale().x, t->localScale().y};
  if (k == "rotate") return {t->localRotation(), 0};
  auto* g = l.target->GetComponent<CanvasGroup>();
  // A node without a CanvasGroup counts as fully opaque; Apply adds the group when it first writes
  // a fade.
  return {g ? g->alpha : 1.0f, 0};
}

void UIAnimator::Apply(Live& l, float t) {
  // Both ends are fixed once per Play, so the passes of a loop repeat the same motion instead of
  // starting from the last result.
  if (!l.begun) {
    l.begun = true;
    Vector2 cur = Current(l);
    l.from = Value(l.step->from, cur);
    l.to = Value(l.step->to, cur);
  }
  float e = Evaluate(l.step->ease, t);
  Vector2 v = l.from + (l.to - l.from) * e;
  Transform* tr = l.target->transform();
  const std::string& k = l.step->tween;
  if (k == "move") tr->SetLocalPosition({v.x, v.y, tr->localPosition().z});
  else if (k == "anchor") RectTransform::Of(l.target)->SetAnchoredPosition(v);
  else if (k == "scale") tr->SetLocalScale({v.x, v.y, 1});
  else if (k == "rotate") tr->SetLocalRotation(v.x);
  else if (k == "fade") {
    auto* g = l.target->GetComponent<CanvasGroup>();
    if (!g) g = l.target->AddComponent<CanvasGroup>();
    // Keeps alpha in range whatever the step's values or its ease produce.
    g->alpha = math::Clamp01(v.x);
  }
}

void UIAnimator::Advance(float dt) {
  if (!playing_) return;
  elapsed_ += dt;
  for (auto& l : live_) {
    if (elapsed_ < l.start) continue;
    // With start 0.4 and duration 0.2, an elapsed time of 0.5 gives 0.5. A zero duration goes
    // straight to the end value, which also avoids dividing by zero.
    float t = l.step->duration > 0 ? (elapsed_ - l.start) / l.step->duration : 1.0f;
    // Finished steps are applied again each frame at 1, so when two steps drive the same property,
    // the later one in the list wins once it has begun.
    Apply(l, math::Clamp01(t));
  }
  if (elapsed_ < length_) return;
  if (playing_->loop && length_ > 0) {
    // Carries the overshoot into the next pass: a length of 1 reached at 1.02 resumes at 0.02, so
    // loops do not drift.
    elapsed_ = std::fmod(elapsed_, length_);
    return;
  }
  // All playing state is cleared before the callback runs, so the callback can call Play without
  // its new state being wiped afterwards.
  playing_ = nullptr;
  live_.clear();
  if (auto done = std::move(onComplete_)) {
    // A moved-from function has no specified content, so it is emptied explicitly.
    onComplete_ = nullptr;
    done();
  }
}

void UIAnimator::Update() {
  const Time& t = engine().time();
  Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace ink::ui
