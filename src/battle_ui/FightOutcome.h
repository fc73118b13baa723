#pragma once
// How a fight that has no result screen of its own ended (quick modes and
// `--fight`): filled by the HUD's end sequence, read by whoever started the
// fight. One per engine (engine.Service<FightOutcome>()).
#include <functional>
#include <string>

namespace ink {

struct FightOutcome {
  bool decided = false;   // a fighter is down (or the player left)
  bool finished = false;  // the end sequence has run to its end
  bool playerLeft = false;
  bool playerWin = false;
  std::string winner, loser;
  int playerHp = 0, playerMaxHp = 0, npcHp = 0, npcMaxHp = 0;
  float fightTime = 0;
  // Run when the end sequence of a quick-mode fight finishes; when empty the
  // HUD returns to the menus.
  std::function<void()> onFinished;

  // "Kestrel wins with 212/300 HP left after 47.3 s of fighting"
  std::string Describe() const;
};

}  // namespace ink
