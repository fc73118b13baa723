#pragma once
// Plays named states authored on the template: each state is a short script
// of tweens (move, anchor, scale, fade, rotate) with durations, delays and
// easings, on this node or on nodes below it. Views use it for walk-in and
// walk-out; Play returns the state's length so callers can wait for it.
//   { "type": "UIAnimator", "playOnEnable": "show",
//     "states": { "show": { "steps": [
//        { "tween": "fade", "from": 0, "to": 1, "duration": 0.25, "ease": "OutQuad" },
//        { "tween": "scale", "target": "Panel", "from": 0.8, "to": 1, "duration": 0.3, "ease": "OutBack" },
//        { "tween": "move", "from": [0, -40], "to": [0, 0], "duration": 0.3, "chain": true } ] },
//        "pulse": { "loop": true, "steps": [ ... ] } } }
// "move" offsets the node from its laid-out place; "anchor" changes its
// anchoredPosition; "fade" drives a CanvasGroup (added when missing). A step
// without "from" starts from the value the node has when the step begins;
// "chain" starts a step when the previous one ends. Runs on unscaled time by
// default, so a paused game still animates its menus.
// The animator steps its states itself rather than through TweenManager: a
// state restarts, loops and reports its length as one unit, frame-exactly.
// Curves are the engine's easings ("ease": "OutBack").
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/resources/FieldVisitor.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UIElement.h"

namespace ink::ui {

struct AnimStep {
  std::string tween;
  std::string target;
  Json from, to;
  float duration = 0.3f;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool chain = false;
  void Reflect(FieldVisitor& v);
};

struct AnimState {
  std::vector<AnimStep> steps;
  bool loop = false;
  void Reflect(FieldVisitor& v) {
    v("steps", steps);
    v("loop", loop);
  }
};

class UIAnimator : public UIElement {
 public:
  std::map<std::string, AnimState> states;
  std::string playOnEnable;
  bool unscaledTime = true;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

  // Starts a state from its beginning; returns its length in seconds (-1: unknown state).
  float Play(const std::string& state, std::function<void()> onComplete = nullptr);
  void Stop();
  // Jumps the playing state to its end.
  void Finish();
  bool IsPlaying() const { return playing_ != nullptr; }
  const std::string& currentState() const { return current_; }
  float Length(const std::string& state) const;
  // Advances by dt seconds (Update calls it with the frame time).
  void Advance(float dt);

 private:
  struct Live {
    const AnimStep* step;
    GameObject* target;
    float start;
    bool begun = false;
    Vector2 from, to;
  };
  void Apply(Live& l, float t);
  Vector2 Current(const Live& l) const;
  static Vector2 Value(const Json& j, Vector2 def);

  const AnimState* playing_ = nullptr;
  std::string current_;
  std::vector<Live> live_;
  float elapsed_ = 0, length_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace ink::ui
