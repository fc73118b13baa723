/*
 * Converts control bindings to and from JSON and supplies the defaults. Apply checks the top level
 * and passes each device object to ApplyDevice, which finds the control by name and replaces its
 * lists. A bad entry adds a message carrying its path, such as keyboard.Horizontal.negative, and
 * leaves the old value, while the remaining entries are still applied.
 */
#include "platform/input/Bindings.h"

namespace ink::input {
namespace {
using Json = nlohmann::json;

// Takes a lone string as a list of one. An array is gathered in a local first, so a non-string
// element halfway through leaves out as it was. An empty array is valid and clears the list.
bool StringList(const Json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    out = {j.get<std::string>()};
    return true;
  }
  if (!j.is_array()) return false;
  std::vector<std::string> v;
  for (auto& e : j) {
    if (!e.is_string()) return false;
    v.push_back(e.get<std::string>());
  }
  out = std::move(v);
  return true;
}

void ApplyDevice(const Json& j, DeviceBindings& d, const std::string& where, bool pad, std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back(where + ": expected an object of control names");
    return;
  }
  for (auto& [k, v] : j.items()) {
    const std::string at = where + "." + k;
    Button b;
    AxisId a;
    // Names are tried in a fixed order, so BACK wins over a layout button of that name, and a
    // button wins over an axis.
    if (k == "BACK") {
      if (!StringList(v, d.back)) errors.push_back(at + ": expected a list of names");
    } else if (ParseButton(k, b)) {
      if (!StringList(v, d.buttons[static_cast<size_t>(b)])) errors.push_back(at + ": expected a list of names");
    } else if (ParseAxis(k, a)) {
      AxisBinding& ab = d.axes[static_cast<size_t>(a)];
      if (!v.is_object()) {
        errors.push_back(at + ": expected { \"negative\": [..], \"positive\": [..] }");
        continue;
      }
      for (auto& [f, fv] : v.items()) {
        if (f == "negative" || f == "positive") {
          if (!StringList(fv, f == "negative" ? ab.negative : ab.positive)) errors.push_back(at + "." + f + ": expected a list of names");
        } else if (pad && f == "axis") {
          if (fv.is_string()) ab.padAxis = fv.get<std::string>();
          else errors.push_back(at + ".axis: expected a stick axis name");
        } else if (pad && f == "invert") {
          if (fv.is_boolean()) ab.invert = fv.get<bool>();
          else errors.push_back(at + ".invert: expected true or false");
        } else {
          // A keyboard axis also ends here for "axis" and "invert", which are accepted only when
          // pad is true.
          errors.push_back(at + "." + f + ": unknown field");
        }
      }
    } else {
      errors.push_back(at + ": unknown control (" + ButtonNames() + " Horizontal Vertical BACK)");
    }
  }
}

// Writes the shape ApplyDevice reads; the stick fields are left out for the keyboard because
// ApplyDevice would report them as unknown.
Json DeviceJson(const DeviceBindings& d, bool pad) {
  Json o = Json::object();
  for (size_t i = 0; i < ButtonCount(); ++i) o[ButtonName(static_cast<Button>(i))] = d.buttons[i];
  for (size_t i = 0; i < kAxisCount; ++i) {
    Json a = {{"negative", d.axes[i].negative}, {"positive", d.axes[i].positive}};
    if (pad) {
      a["axis"] = d.axes[i].padAxis;
      a["invert"] = d.axes[i].invert;
    }
    o[AxisName(static_cast<AxisId>(i))] = a;
  }
  o["BACK"] = d.back;
  return o;
}
}  // namespace

Bindings Bindings::Defaults() {
  Bindings b;
  const auto& layout = Layout().buttons;
  // RegisterLayout caps the layout at kMaxButtons, so i stays inside the fixed arrays.
  for (size_t i = 0; i < layout.size(); ++i) {
    b.keyboard.buttons[i] = layout[i].keys;
    b.gamepad.buttons[i] = layout[i].pad;
  }
  auto& k = b.keyboard;
  // Index 0 is Horizontal and 1 is Vertical, as in the axis name table; left and down are the
  // negative sides.
  k.axes[0] = {{"a", "left"}, {"d", "right"}, "", false};
  k.axes[1] = {{"s", "down"}, {"w", "up"}, "", false};
  k.back = {"escape"};
  auto& p = b.gamepad;
  p.axes[0] = {{"dpleft"}, {"dpright"}, "leftx", false};
  p.axes[1] = {{"dpdown"}, {"dpup"}, "lefty", false};  // the backend reports up as positive
  p.back = {"b"};
  return b;
}

void Bindings::Apply(const Json& j, std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back("expected an object with \"keyboard\", \"gamepad\" and \"deadzone\"");
    return;
  }
  // A top-level "comment" is skipped silently, but inside a device object it is looked up as a
  // control name.
  for (auto& [k, v] : j.items()) {
    if (k == "keyboard") ApplyDevice(v, keyboard, k, false, errors);
    else if (k == "gamepad") ApplyDevice(v, gamepad, k, true, errors);
    else if (k == "deadzone") {
      // Compared as float: 0 is accepted, while 0.999999999 rounds to 1 and is refused.
      if (v.is_number() && v.get<float>() >= 0 && v.get<float>() < 1) deadzone = v.get<float>();
      else errors.push_back("deadzone: expected a number from 0 to below 1");
    } else if (k != "comment") {
      errors.push_back(k + ": unknown field");
    }
  }
}

Json Bindings::ToJson() const {
  return {{"keyboard", DeviceJson(keyboard, false)}, {"gamepad", DeviceJson(gamepad, true)}, {"deadzone", deadzone}};
}

}  // namespace ink::input
