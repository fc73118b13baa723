/*
 * Keeps the one registered control layout and translates between names and enum values. A Button
 * is simply an index into the layout's button list, so its meaning depends on the layout
 * registered at the time. Until a layout is registered the list is empty and button lookups fail.
 */
#include "platform/input/ControlLayout.h"

#include <algorithm>

namespace ink::input {
namespace {
const char* kAxes[kAxisCount] = {"Horizontal", "Vertical"};

// Written only by static initialisers, before anything reads it.
ControlLayout& Registered() {
  // Built on first call, so a static initialiser in another source file can register before this
  // file's own statics are set up.
  static ControlLayout layout;
  return layout;
}
}  // namespace

const ControlLayout& Layout() { return Registered(); }
size_t ButtonCount() { return Registered().buttons.size(); }

bool RegisterLayout(ControlLayout layout) {
  const auto& b = layout.buttons;
  if (b.size() > kMaxButtons) return false;
  // ParseButton stops at the first match, so a second button with the same name could not be
  // reached by name.
  for (size_t i = 0; i < b.size(); ++i)
    for (size_t j = i + 1; j < b.size(); ++j)
      if (b[i].name == b[j].name) return false;
  if (!layout.screenTap.empty() &&
      std::none_of(b.begin(), b.end(), [&](const ButtonDef& d) { return d.name == layout.screenTap; }))
    return false;
  // Reached only after each check has passed; a refused layout leaves the previous one in place.
  Registered() = std::move(layout);
  return true;
}

const char* ButtonName(Button b) {
  const auto& buttons = Registered().buttons;
  size_t i = static_cast<size_t>(b);
  // The pointer belongs to the registered layout, so don't hold it across a RegisterLayout call.
  return i < buttons.size() ? buttons[i].name.c_str() : "";
}

const char* AxisName(AxisId a) { return kAxes[static_cast<size_t>(a)]; }

bool ParseButton(std::string_view name, Button& out) {
  const auto& buttons = Registered().buttons;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (name == buttons[i].name) {
      out = static_cast<Button>(i);
      return true;
    }
  return false;
}

bool ParseAxis(std::string_view name, AxisId& out) {
  for (size_t i = 0; i < kAxisCount; ++i)
    if (name == kAxes[i]) {
      out = static_cast<AxisId>(i);
      return true;
    }
  return false;
}

bool ScreenTapButton(Button& out) {
  const std::string& tap = Registered().screenTap;
  return !tap.empty() && ParseButton(tap, out);
}

std::string ButtonNames() {
  std::string s;
  for (const ButtonDef& d : Registered().buttons) {
    if (!s.empty()) s += ' ';
    s += d.name;
  }
  return s;
}

}  // namespace ink::input
