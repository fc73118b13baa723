/*
 * Decides whether a string names a key, mouse button, controller button or controller axis that a
 * binding may use. The checks compare bytes exactly against lower-case lists, so a name has to go
 * through FoldName before it reaches them. A key passes either as one character, which needs no
 * list entry, or as a listed key or mouse name; the controller checks rely on their lists alone.
 * No state is kept between calls.
 */
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace ink::input {
namespace {
// The names of keys that type no character, as the SDL backend reports them
// (SDL's scancode names in lower case); keys that type one are named by it.
constexpr std::string_view kKeys[] = {
    "ac back", "ac bookmarks", "ac forward", "ac home", "ac refresh", "ac search", "ac stop", "again",
    "alterase", "app1", "app2", "application", "audiofastforward", "audiomute", "audionext", "audioplay",
    "audioprev", "audiorewind", "audiostop", "backspace", "brightnessdown", "brightnessup", "calculator",
    "call", "cancel", "capslock", "clear", "clear / again", "computer", "copy", "crsel", "currencysubunit",
    "currencyunit", "cut", "decimalseparator", "delete", "displayswitch", "down", "eject", "end", "endcall",
    "escape", "execute", "exsel", "f1", "f10", "f11", "f12", "f13", "f14", "f15", "f16", "f17", "f18", "f19",
    "f2", "f20", "f21", "f22", "f23", "f24", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "find", "help", "home",
    "insert", "kbdillumdown", "kbdillumtoggle", "kbdillumup", "keypad !", "keypad #", "keypad %", "keypad &",
    "keypad &&", "keypad (", "keypad )", "keypad *", "keypad +", "keypad +/-", "keypad ,", "keypad -",
    "keypad .", "keypad /", "keypad 0", "keypad 00", "keypad 000", "keypad 1", "keypad 2", "keypad 3",
    "keypad 4", "keypad 5", "keypad 6", "keypad 7", "keypad 8", "keypad 9", "keypad :", "keypad <", "keypad =",
    "keypad = (as400)", "keypad >", "keypad @", "keypad ^", "keypad a", "keypad b", "keypad backspace",
    "keypad binary", "keypad c", "keypad clear", "keypad clearentry", "keypad d", "keypad decimal", "keypad e",
    "keypad enter", "keypad f", "keypad hexadecimal", "keypad memadd", "keypad memclear", "keypad memdivide",
    "keypad memmultiply", "keypad memrecall", "keypad memstore", "keypad memsubtract", "keypad octal",
    "keypad space", "keypad tab", "keypad xor", "keypad {", "keypad |", "keypad ||", "keypad }", "left",
    "left alt", "left ctrl", "left gui", "left shift", "mail", "mediaselect", "menu", "modeswitch", "mute",
    "numlock", "oper", "out", "pagedown", "pageup", "paste", "pause", "power", "printscreen", "prior",
    "return", "right", "right alt", "right ctrl", "right gui", "right shift", "scrolllock", "select",
    "separator", "sleep", "softleft", "softright", "space", "stop", "sysreq", "tab", "thousandsseparator",
    "undo", "up", "volumedown", "volumeup", "www",
};
// The left button has no entry, so "mouse left" is not accepted as a key name.
constexpr std::string_view kMouse[] = {"mouse right", "mouse middle", "mouse x1", "mouse x2"};
// The triggers stand both here and in kPadAxes, so "lefttrigger" passes as a button and as an
// axis; which check the caller uses tells the two apart.
constexpr std::string_view kPadButtons[] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2", "paddle3", "paddle4", "touchpad",
    "lefttrigger", "righttrigger"};
constexpr std::string_view kPadAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// N is deduced from the array, so a list can grow without a count to update. The search is linear
// and does not depend on the order of the entries.
template <size_t N> bool In(const std::string_view (&list)[N], std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// One UTF-8 encoded character (a printable one when it is ASCII).
bool OneCharacter(std::string_view s) {
  if (s.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(s[0]);
  // isgraph refuses the blank and control characters, so the space bar has to be written as
  // "space".
  if (c < 0x80) return s.size() == 1 && std::isgraph(c);
  // The lead byte's top bits give the length: 110 means 2 bytes, 1110 means 3, 11110 means 4. For
  // 0xC3 0xA9, 0xC3 >> 5 is 6, so two bytes are expected. A continuation byte in first place gives
  // 0 and is refused below.
  size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || s.size() != len) return false;
  // Each following byte must begin with the bits 10, as 0xA9 does (0xA9 >> 6 is 2).
  for (size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(s[i]) >> 6) != 0x2) return false;
  return true;
}
}  // namespace

std::string FoldName(std::string_view name) {
  std::string r(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which bytes above 0x7F become where char is signed.
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Unfolded input shows only for listed names: "F5" fails, while "U" still passes as one character.
bool IsKeyName(std::string_view name) { return OneCharacter(name) || In(kKeys, name) || In(kMouse, name); }
bool IsPadButtonName(std::string_view name) { return In(kPadButtons, name); }
bool IsPadAxisName(std::string_view name) { return In(kPadAxes, name); }

}  // namespace ink::input
