#pragma once
// How the fight asks to leave its scene or to open the fight preparation
// screen. The game shell fills these in (through its loading covers and
// menus); left empty (a fight from the command line) scenes load directly.
#include <functional>

namespace ink {

struct SceneRoutes {
  // Cover the screen and load the scene with that build index.
  std::function<void(int sceneIndex)> showBackground;
  // Open the preparation screen before a fight; false when there is none yet.
  std::function<bool()> openPreparation;
};

}  // namespace ink
