#pragma once
// Which keys and controller buttons drive which control. Defaults below; a
// bindings file replaces the lists of the controls it names:
//   { "keyboard": { "ATK": ["j"], "Horizontal": { "negative": ["a", "left"], "positive": ["d", "right"] },
//                   "BACK": ["escape"] },
//     "gamepad":  { "ATK": ["a"], "Horizontal": { "axis": "leftx", "negative": ["dpleft"], "positive": ["dpright"] },
//                   "Vertical": { "axis": "lefty", "invert": false, ... }, "BACK": ["b"] },
//     "deadzone": 0.25 }
// Key names are SDL key names in lower case ("left shift", "space"); pad
// names are SDL controller names ("a", "leftshoulder", "dpup"; the triggers
// "lefttrigger" and "righttrigger" count as buttons past half travel).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ink::input {

enum class Button : uint8_t { ATK, KI, BEAM, ULTRA, TELEPORT, BLOCK, CHARGE, SCREEN_TAB };
enum class AxisId : uint8_t { Horizontal, Vertical };
constexpr size_t kButtonCount = 8;
constexpr size_t kAxisCount = 2;

const char* ButtonName(Button b);
const char* AxisName(AxisId a);
// False when the name is not a control.
bool ParseButton(std::string_view name, Button& out);
bool ParseAxis(std::string_view name, AxisId& out);

struct AxisBinding {
  std::vector<std::string> negative, positive;  // keys or pad buttons
  std::string padAxis;                          // pad only: "leftx", ...
  bool invert = false;
};

struct DeviceBindings {
  std::array<std::vector<std::string>, kButtonCount> buttons;
  std::array<AxisBinding, kAxisCount> axes;
  std::vector<std::string> back;
};

struct Bindings {
  DeviceBindings keyboard, gamepad;
  float deadzone = 0.25f;

  static Bindings Defaults();
  // Applies a parsed file over the current bindings. Problems (unknown
  // control, wrong type) are appended to errors; the rest still applies.
  void Apply(const nlohmann::json& j, std::vector<std::string>& errors);
  nlohmann::json ToJson() const;
};

}  // namespace ink::input
