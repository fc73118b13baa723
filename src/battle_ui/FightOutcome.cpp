#include "battle_ui/FightOutcome.h"

#include <fmt/format.h>

namespace ink {

std::string FightOutcome::Describe() const {
  if (!decided) return "the fight is not decided yet";
  if (playerLeft) return fmt::format("{} left the fight against {} after {:.1f} s", loser, winner, fightTime);
  const int hp = playerWin ? playerHp : npcHp;
  const int maxHp = playerWin ? playerMaxHp : npcMaxHp;
  return fmt::format("{} ({}) wins with {}/{} HP left after {:.1f} s of fighting; {} is down", winner,
                     playerWin ? "player" : "opponent", hp, maxHp, fightTime, loser);
}

}  // namespace ink
