#pragma once
// `--headless --autoplay --fight H O A`: the bot plays the player's fighter
// until one side falls (or the given frames run out), then the result goes to
// standard output as one JSON line.
#include <cstdint>
#include <iosfwd>

namespace ink {

class Engine;
struct FightChoice;

// Game-time cap of a fight without --frames; a fight still running then is reported unfinished.
constexpr double kAutoFightCapSeconds = 300.0;

// frames < 0: until the fight ends or the cap. Returns 0 for a fight with a
// winner (or one stopped by --frames), 1 when the cap was hit or the battle did not build.
int RunAutoFight(Engine& engine, const FightChoice& choice, int64_t frames, uint64_t seed, std::ostream& out);

}  // namespace ink
