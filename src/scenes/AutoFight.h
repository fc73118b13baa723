#pragma once
// `--headless --autoplay --fight H O A`: the bot plays the player's fighter
// until the fight is decided (or the given frames run out), then the result
// goes to standard output as one JSON line. The revive offer is answered as
// --revive says (FightChoice::revive); a survival run goes on to its last opponent.
#include <cstdint>
#include <functional>
#include <iosfwd>

#include <nlohmann/json_fwd.hpp>

namespace ink {

class Engine;
struct FightChoice;

// frames < 0: until the fight ends or the cap (kFightCapSeconds). Returns 0 for
// a fight with a winner (or one stopped by --frames, or a training fight, which
// never ends), 1 when the cap was hit or the battle did not build. amend, when
// given, sees the result line before it is written (a recording adds its state hash).
int RunAutoFight(Engine& engine, const FightChoice& choice, int64_t frames, uint64_t seed, std::ostream& out,
                 const std::function<void(nlohmann::json&)>& amend = {});

}  // namespace ink
