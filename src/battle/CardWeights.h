#pragma once
// The card-reward weights per hero index (a hero table of eleven rows) that
// the random card hero is drawn by, for the screens that show them as odds.
#include <vector>

namespace ink {

class GameManager;

// The early weights while hero 0 is below level 15 and is the current hero, else the later ones;
// one entry per row of the hero table (0 past the table's end).
std::vector<int> CardRewardWeights(const GameManager& gm);

}  // namespace ink
