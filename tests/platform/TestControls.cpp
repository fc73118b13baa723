/*
 * Builds and registers the button layout that gives the tests their default bindings.
 */
#include "platform/TestControls.h"

namespace ink::test {
namespace {

input::ControlLayout TestControlLayout() {
  input::ControlLayout l;
  // The constants in TestControls.h are positions in this list, so ATK must stay at 0 and
  // SCREEN_TAB at 7.
  l.buttons = {
      {"ATK", {"j"}, {"a"}},
      {"KI", {"k"}, {"x"}},
      {"BEAM", {"l"}, {"y"}},
      {"ULTRA", {"i"}, {"righttrigger"}},
      {"TELEPORT", {"space"}, {"rightshoulder"}},
      {"BLOCK", {"left shift", "right shift"}, {"leftshoulder"}},
      {"CHARGE", {"e"}, {"lefttrigger"}},
      {"SCREEN_TAB", {}, {}},
  };
  l.screenTap = "SCREEN_TAB";
  return l;
}

REGISTER_CONTROL_LAYOUT(TestControlLayout);

}  // namespace
}  // namespace ink::test
