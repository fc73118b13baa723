/*
 * Samples the controls into the fields the player's states read. UpdateInput picks one of two
 * paths: a tutorial battle filters each control through the tutorial's gate, while other battles
 * read everything, but only while the fight is on. Both paths reduce the stick to a pure
 * direction.
 */
#include "battle/player/InputManager.h"

#include <cmath>

#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Controls.h"

namespace ink {

// Falls back to the current engine when given null. That may be null too, which is why UpdateInput
// tests engine_ first.
InputManager::InputManager(Engine* engine) : engine_(engine ? engine : Engine::Current()) {}

void InputManager::Normalise(float& x, float& y) {
  const float m = std::sqrt(x * x + y * y);
  // Guards the division: a centred stick, a NaN or a length that overflows to infinity gives (0,
  // 0). Otherwise (3, 4) has length 5 and becomes (0.6, 0.8).
  if (m <= 0 || !std::isfinite(m)) {
    x = y = 0;
    return;
  }
  x /= m;
  y /= m;
}

void InputManager::Clear() {
  moveX = moveY = 0;
  attack = charge = blockPress = blockHold = false;
  ki = beam = ultra = teleport = screenTab = false;
}

void InputManager::ReadButtons(const input::Controls& c) {
  attack = c.GetButtonDown("ATK");
  ki = c.GetButtonDown("KI");
  beam = c.GetButtonDown("BEAM");
  ultra = c.GetButtonDown("ULTRA");
  teleport = c.GetButtonDown("TELEPORT");
  blockPress = c.GetButtonDown("BLOCK");
  // The same button is read twice: blockPress is true only in the frame it goes down, blockHold
  // for as long as it is held.
  blockHold = c.GetButton("BLOCK");
  charge = c.GetButton("CHARGE");
}

void InputManager::ReadTutorial(const input::Controls& c) {
  const TutorialControls* gate = engine_->FindService<TutorialControls>();
  // With no service registered, or one whose function is empty, every control counts as shown;
  // testing gate->shows first avoids calling an empty std::function, which would throw.
  auto shows = [gate](std::string_view control) { return !gate || !gate->shows || gate->shows(control); };
  if (shows("Horizontal")) {
    moveX = c.GetAxis("Horizontal");
    moveY = c.GetAxis("Vertical");
  }
  Normalise(moveX, moveY);
  attack = shows("ATK") && c.GetButtonDown("ATK");
  ki = shows("KI") && c.GetButtonDown("KI");
  beam = shows("BEAM") && c.GetButtonDown("BEAM");
  ultra = shows("ULTRA") && c.GetButtonDown("ULTRA");
  teleport = shows("TELEPORT") && c.GetButtonDown("TELEPORT");
  blockPress = shows("BLOCK") && c.GetButtonDown("BLOCK");
  blockHold = shows("BLOCK") && c.GetButton("BLOCK");
  charge = shows("CHARGE") && c.GetButton("CHARGE");
}

void InputManager::UpdateInput() {
  if (!engine_) return;
  const input::Controls& c = input::Controls::Of(*engine_);
  // The tutorial path does not look at isFighting, so what the player can do there is governed by
  // the gate alone.
  const bool tutorial = GameManager::Exists() && GameManager::I()->isTutorialBattle;
  if (tutorial) {
    ReadTutorial(c);
  } else {
    InGameManager* battle = InGameManager::Find();
    if (!battle || !battle->isFighting) {
      // Nothing carries over into a fight opening (a revive's, say): a press
      // of the last fighting frame would act by itself.
      Clear();
      return;
    }
    moveX = c.GetAxis("Horizontal");
    moveY = c.GetAxis("Vertical");
    Normalise(moveX, moveY);
    ReadButtons(c);
  }
  screenTab = c.GetButtonDown("SCREEN_TAB");
}

}  // namespace ink
