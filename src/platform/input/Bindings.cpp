#include "platform/input/Bindings.h"

#include "platform/input/KeyNames.h"

namespace ink::input {
namespace {
using Json = nlohmann::json;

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

std::string Quoted(const std::string& name) {
  return "\"" + (name.size() > 40 ? name.substr(0, 40) + "..." : name) + "\"";
}

// Folds each name to lower case; names those the device has no key or button
// for, and leaves them out.
void CheckNames(std::vector<std::string>& names, bool pad, const std::string& at, std::vector<std::string>& errors) {
  std::string unknown;
  std::vector<std::string> known;
  for (auto& n : names) {
    n = FoldName(n);
    if (pad ? IsPadButtonName(n) : IsKeyName(n)) known.push_back(std::move(n));
    else unknown += (unknown.empty() ? "" : ", ") + Quoted(n);
  }
  names = std::move(known);
  if (!unknown.empty())
    errors.push_back(at + ": unknown " + (pad ? "controller button " : "key ") + unknown +
                     (pad ? " (a b x y back start guide leftstick rightstick leftshoulder rightshoulder dpup dpdown "
                            "dpleft dpright lefttrigger righttrigger ...)"
                          : " (keys by name in lower case: \"j\", \"space\", \"left shift\", \"f5\", \"keypad 4\" ...)"));
}

bool NameList(const Json& j, std::vector<std::string>& out, bool pad, const std::string& at,
              std::vector<std::string>& errors) {
  if (!StringList(j, out)) return false;
  CheckNames(out, pad, at, errors);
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
    if (k == "BACK") {
      if (!NameList(v, d.back, pad, at, errors)) errors.push_back(at + ": expected a list of names");
    } else if (ParseButton(k, b)) {
      if (!NameList(v, d.buttons[static_cast<size_t>(b)], pad, at, errors))
        errors.push_back(at + ": expected a list of names");
    } else if (ParseAxis(k, a)) {
      AxisBinding& ab = d.axes[static_cast<size_t>(a)];
      if (!v.is_object()) {
        errors.push_back(at + ": expected { \"negative\": [..], \"positive\": [..] }");
        continue;
      }
      for (auto& [f, fv] : v.items()) {
        if (f == "negative" || f == "positive") {
          if (!NameList(fv, f == "negative" ? ab.negative : ab.positive, pad, at + "." + f, errors))
            errors.push_back(at + "." + f + ": expected a list of names");
        } else if (pad && f == "axis") {
          if (fv.is_string() && IsPadAxisName(FoldName(fv.get<std::string>()))) ab.padAxis = FoldName(fv.get<std::string>());
          else errors.push_back(at + ".axis: expected a stick axis name (leftx lefty rightx righty)");
        } else if (pad && f == "invert") {
          if (fv.is_boolean()) ab.invert = fv.get<bool>();
          else errors.push_back(at + ".invert: expected true or false");
        } else {
          errors.push_back(at + "." + f + ": unknown field");
        }
      }
    } else {
      errors.push_back(where + "." + Quoted(k) + ": unknown control (" + ButtonNames() + " Horizontal Vertical BACK)");
    }
  }
}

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
  for (size_t i = 0; i < layout.size(); ++i) {
    b.keyboard.buttons[i] = layout[i].keys;
    b.gamepad.buttons[i] = layout[i].pad;
  }
  auto& k = b.keyboard;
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
  for (auto& [k, v] : j.items()) {
    if (k == "keyboard") ApplyDevice(v, keyboard, k, false, errors);
    else if (k == "gamepad") ApplyDevice(v, gamepad, k, true, errors);
    else if (k == "deadzone") {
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
