#pragma once
// A hash of how the fight stands: the clock and time scale, the battle
// driver's phase, both fighters (position, facing, state, HP, KI, power level,
// life) and every live skill (template, owner, position, size), and where the
// random source is. What only shows (camera, animation names, effects) is left
// out, so a change of looks alone changes no hash.
#include <cstdint>

namespace ink {
class Engine;
}

namespace ink::replay {

uint64_t FightStateHash(Engine& engine);

}  // namespace ink::replay
