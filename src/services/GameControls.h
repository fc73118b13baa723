#pragma once
// The game's buttons: what the fighter reads, the on-screen buttons press, and
// bindings files and input scripts name. The stick axes and the back key are
// the engine's own.
#include "platform/input/ControlLayout.h"

namespace ink::controls {

// In layout order.
inline constexpr input::Button ATK{0}, KI{1}, BEAM{2}, ULTRA{3}, TELEPORT{4}, BLOCK{5}, CHARGE{6}, SCREEN_TAB{7};

// Names, default keys and pad buttons; registered with the engine at start-up.
input::ControlLayout GameControlLayout();

}  // namespace ink::controls
