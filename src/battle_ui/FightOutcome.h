#pragma once
// How a fight that has no result screen of its own ended (quick modes and
// `--fight`): its result, filled by the HUD when the fight is decided, read by
// whoever started the fight. One per engine (engine.Service<FightOutcome>()).
#include <functional>
#include <string>

#include "battle/BattleEvents.h"

namespace ink {

struct FightOutcome : FightResult {
  bool decided = false;   // a fighter is down (or the player left)
  bool finished = false;  // the end sequence has run to its end
  // Run when the end sequence of a quick-mode fight finishes; when empty the
  // HUD returns to the menus.
  std::function<void()> onFinished;

  // The result's description, or that there is none yet.
  std::string Describe() const;
};

}  // namespace ink
