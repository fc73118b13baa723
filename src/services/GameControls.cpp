/*
 * Builds the table of buttons with their keys and pad bindings, and registers it with the engine.
 */
#include "services/GameControls.h"

namespace ink::controls {

input::ControlLayout GameControlLayout() {
  input::ControlLayout l;
  // Row order must match the numbers in GameControls.h: BLOCK is the sixth row and Button 5.
  l.buttons = {
      {"ATK", {"j"}, {"a"}},
      {"KI", {"k"}, {"x"}},
      {"BEAM", {"l"}, {"y"}},
      {"ULTRA", {"i"}, {"righttrigger"}},
      {"TELEPORT", {"space"}, {"rightshoulder"}},
      {"BLOCK", {"left shift", "right shift"}, {"leftshoulder"}},
      {"CHARGE", {"e"}, {"lefttrigger"}},
      {"SCREEN_TAB", {}, {}},  // a tap anywhere, or any control press
  };
  l.screenTap = "SCREEN_TAB";
  return l;
}

REGISTER_CONTROL_LAYOUT(GameControlLayout);

}  // namespace ink::controls
