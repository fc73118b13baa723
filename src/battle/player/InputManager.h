#pragma once
// The player's controls sampled once per frame into plain fields the player's
// states read. Presses are not buffered: a "pressed" field holds only in the
// frame of the press, and only while the fight is on; outside the fighting
// phase every field reads as untouched.
#include <functional>
#include <string_view>

namespace ink {

class Engine;
namespace input {
class Controls;
}

// Whether the tutorial fight currently shows (has unlocked) a control, by its
// name ("Horizontal" stands for the stick). Set by the tutorial script on its
// engine (engine.Service<TutorialControls>()); without one every control counts
// as shown.
struct TutorialControls {
  std::function<bool(std::string_view control)> shows;
};

class InputManager {
 public:
  explicit InputManager(Engine* engine = nullptr);

  void UpdateInput();

  float moveX = 0, moveY = 0;  // stick direction: a unit vector or (0, 0)
  bool attack = false, charge = false, blockPress = false, blockHold = false;
  bool ki = false, beam = false, ultra = false, teleport = false, screenTab = false;

  // Any non-zero stick position becomes a unit vector; a centred stick gives (0, 0).
  static void Normalise(float& x, float& y);

 private:
  void Clear();
  void ReadTutorial(const input::Controls& c);
  void ReadButtons(const input::Controls& c);
  Engine* engine_;
};

}  // namespace ink
