#pragma once
// The engine's tests run without the game, so they declare a control layout
// of their own (TestControls.cpp), shaped like a game's: named buttons with
// default keys and pad buttons, one of them pressed by any tap on the screen.
#include "platform/input/ControlLayout.h"

namespace ink::test::buttons {

inline constexpr input::Button ATK{0}, KI{1}, BEAM{2}, ULTRA{3}, TELEPORT{4}, BLOCK{5}, CHARGE{6}, SCREEN_TAB{7};

}  // namespace ink::test::buttons
