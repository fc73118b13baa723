#pragma once
// Which keys and controller buttons drive which control. The defaults are the
// layout's (ControlLayout.h) and the engine's own for the stick and the back
// key; a bindings file replaces the lists of the controls it names:
//   { "keyboard": { "ATK": ["j"], "Horizontal": { "negative": ["a", "left"], "positive": ["d", "right"] },
//                   "BACK": ["escape"] },
//     "gamepad":  { "ATK": ["a"], "Horizontal": { "axis": "leftx", "negative": ["dpleft"], "positive": ["dpright"] },
//                   "Vertical": { "axis": "lefty", "invert": false, ... }, "BACK": ["b"] },
//     "deadzone": 0.25 }
// Key names are SDL key names in lower case ("left shift", "space"); pad
// names are SDL controller names ("a", "leftshoulder", "dpup"; the triggers
// "lefttrigger" and "righttrigger" count as buttons past half travel).
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/ControlLayout.h"

namespace ink::input {

struct AxisBinding {
  std::vector<std::string> negative, positive;  // keys or pad buttons
  std::string padAxis;                          // pad only: "leftx", ...
  bool invert = false;
};

struct DeviceBindings {
  std::array<std::vector<std::string>, kMaxButtons> buttons;  // the layout's first ButtonCount()
  std::array<AxisBinding, kAxisCount> axes;
  std::vector<std::string> back;
};

struct Bindings {
  DeviceBindings keyboard, gamepad;
  float deadzone = 0.25f;

  static Bindings Defaults();  // of the registered layout
  // Applies a parsed file over the current bindings. Problems (unknown
  // control, wrong type) are appended to errors; the rest still applies.
  void Apply(const nlohmann::json& j, std::vector<std::string>& errors);
  nlohmann::json ToJson() const;
};

}  // namespace ink::input
