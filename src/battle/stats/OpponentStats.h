#pragma once
// The match situation the opponent's stat formulas read: mode, tournament
// stage, story position and difficulty, tutorial, and the player's HP.
#include "data/CharacterInfo.h"

namespace ink {

// From the match configuration (GameManager: mode, story position, tournament
// round, difficulty) and the battle's player fighter (when it exists yet).
OpponentStatInputs CurrentOpponentStatInputs();

}  // namespace ink
