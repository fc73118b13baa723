#pragma once
// What the quick-mode screens share: the difficulty cycle and its names, the
// reward label of a mode, the hero list order (unlocked heroes first), and
// starting a fight that these screens set up.
#include <string>
#include <vector>

#include "battle/GameManager.h"

namespace ink {

struct HeroDataRecord;

namespace quick {

// "EASY", "MEDIUM", "HARD", "HELL".
const char* DifficultyName(GameDifficult d);
// EASY -> MEDIUM -> HARD -> HELL -> EASY.
GameDifficult NextDifficulty(GameDifficult d);
// The reward label: "x???" in SURVIVAL, otherwise "x " and the row's coins.
std::string RewardLabel(GameMode mode, GameDifficult d);
// The coins a won fight of that mode and difficulty pays (0 in SURVIVAL, whose pay grows with the run).
int ShownReward(GameMode mode, GameDifficult d);
// Whether the player owns the hero (stored "<saveKey>unlock", else the table's default).
bool HeroUnlocked(const HeroDataRecord& hero);
// Hero table indexes, unlocked heroes first, each group in table order.
std::vector<int> HeroListOrder();
// Number of arenas in the battle-map table.
int ArenaCount();
std::string ArenaName(int index);
// The fight as the screens configured it: it pays what the screen showed and
// ends in the result view.
void PlayQuickMatch(GameMode mode, GameDifficult d, int hero);

}  // namespace quick
}  // namespace ink
