#pragma once
// The buttons a game declares: their names (as bindings files, input scripts
// and on-screen buttons spell them), their default keys and controller
// buttons, and the one that a tap anywhere on the screen also presses. The
// engine's own controls are the two stick axes and the device back key.
//
// The game declares its layout once, from a static initialiser, the way
// components register themselves; it is read-only from then on:
//   REGISTER_CONTROL_LAYOUT(MyControlLayout);   // ControlLayout MyControlLayout()
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ink::input {

// A button is its index in the layout; the game names its buttons as constants.
enum class Button : uint8_t {};
enum class AxisId : uint8_t { Horizontal, Vertical };
constexpr size_t kMaxButtons = 16;  // fixed capacity, so a frame's reads allocate nothing
constexpr size_t kAxisCount = 2;

struct ButtonDef {
  std::string name;
  std::vector<std::string> keys;  // default keyboard keys
  std::vector<std::string> pad;   // default controller buttons (the triggers count as buttons)
};

struct ControlLayout {
  std::vector<ButtonDef> buttons;  // at most kMaxButtons, names unique
  std::string screenTap;           // pressed by any tap on the screen or control press; empty: none
};

// The registered layout; empty until one is registered.
const ControlLayout& Layout();
size_t ButtonCount();
// False, keeping the layout before, when it has too many buttons, a name twice
// or a screenTap that is not one of them.
bool RegisterLayout(ControlLayout layout);

const char* ButtonName(Button b);
const char* AxisName(AxisId a);
// False when the name is not a control.
bool ParseButton(std::string_view name, Button& out);
bool ParseAxis(std::string_view name, AxisId& out);
// False when the layout has none.
bool ScreenTapButton(Button& out);
// The button names, space-separated, for messages.
std::string ButtonNames();

}  // namespace ink::input

#define INK_LAYOUT_CONCAT_INNER(a, b) a##b
#define INK_LAYOUT_CONCAT(a, b) INK_LAYOUT_CONCAT_INNER(a, b)
#define REGISTER_CONTROL_LAYOUT(makeLayout)                                        \
  [[maybe_unused]] static const bool INK_LAYOUT_CONCAT(ink_layout_, __COUNTER__) = \
      ::ink::input::RegisterLayout(makeLayout())
