#include "battle/player/InputManager.h"

#include <cmath>

#include "battle/InGameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Controls.h"

namespace ink {

void InputManager::UpdateInput() {
  if (!engine_) return;
  // Outside the fighting phase the fields keep their values: nothing pressed
  // before the opening ends reaches the states.
  InGameManager* battle = InGameManager::Find();
  if (!battle || !battle->isFighting) return;
  const input::Controls& c = input::Controls::Of(*engine_);
  using input::AxisId;
  using input::Button;
  float x = c.GetAxis(AxisId::Horizontal), y = c.GetAxis(AxisId::Vertical);
  const float m = std::sqrt(x * x + y * y);
  // Any push of the stick is a full-speed direction.
  if (m > 0) {
    moveX = x / m;
    moveY = y / m;
  } else {
    moveX = moveY = 0;
  }
  attack = c.GetButtonDown(Button::ATK);
  ki = c.GetButtonDown(Button::KI);
  beam = c.GetButtonDown(Button::BEAM);
  ultra = c.GetButtonDown(Button::ULTRA);
  teleport = c.GetButtonDown(Button::TELEPORT);
  blockPress = c.GetButtonDown(Button::BLOCK);
  blockHold = c.GetButton(Button::BLOCK);
  charge = c.GetButton(Button::CHARGE);
  screenTab = c.GetButtonDown(Button::SCREEN_TAB);
}

}  // namespace ink
