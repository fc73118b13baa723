#pragma once
// The names bindings may use: keyboard keys (lower case, as the SDL backend
// reports them: "j", "left shift", "space", "f5", "keypad 4", or "mouse right"),
// controller buttons ("a", "leftshoulder", "dpup", the triggers "lefttrigger"
// and "righttrigger") and controller sticks ("leftx", ...).
#include <string>
#include <string_view>

namespace ink::input {

// Names compare in lower case: "Left Shift" and "U" mean "left shift" and "u".
std::string FoldName(std::string_view name);
// Each takes a folded name.
bool IsKeyName(std::string_view name);
bool IsPadButtonName(std::string_view name);
bool IsPadAxisName(std::string_view name);

}  // namespace ink::input
