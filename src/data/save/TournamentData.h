#pragma once
// The saved tournament bracket: the round the player has reached. A fight of
// the tournament carries its round in the match configuration
// (GameManager::tournamentRound).
#include <cstdint>

namespace ink {

class SettingsStore;

enum class ETounamentRound : int32_t { Round_1_16 = 0, Round_1_8 = 1, Round_1_4 = 2, Round_Final = 3, Completed = 4, Lose = 5 };

struct TournamentData {
  bool loaded = false;
  int32_t roundCurrent = 0;  // an ETounamentRound value
  ETounamentRound ERoundCurrent() const { return static_cast<ETounamentRound>(roundCurrent); }
  void Load(SettingsStore&) { loaded = true; }
};

}  // namespace ink
