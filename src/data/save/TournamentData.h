#pragma once
// The saved tournament bracket: sixteen fighters in four rounds, the player in
// slot 0 of every round. Slots 2k and 2k+1 of a round meet; the winner moves to
// slot k of the next round. Stored as one JSON text under "tournament.data".
// A fight of the tournament carries its round in the match configuration
// (GameManager::tournamentRound), set from this record when the round starts.
#include <cstdint>
#include <string>
#include <vector>

namespace ink {

class Random;

enum class ETounamentRound : int32_t { Round_1_16 = 0, Round_1_8 = 1, Round_1_4 = 2, Round_Final = 3, Completed = 4, Lose = 5 };

struct TournamentNodeData {
  int32_t CharId = -1;  // opponent row; -1 for a slot not yet filled
  bool isWin = false;   // the slot's fighter won its match of this round
  bool isUser = false;  // the player's slot
  bool operator==(const TournamentNodeData&) const = default;
};

struct TournamentRoundData {
  bool unlock = false;  // the round has been reached
  std::vector<TournamentNodeData> nodes;
  bool operator==(const TournamentRoundData&) const = default;
};

struct TournamentData {
  static constexpr int kRounds = 4;
  static constexpr int kSlots[kRounds] = {16, 8, 4, 2};

  bool playerWin = false;    // stored with the record; never set
  int32_t roundCurrent = 0;  // an ETounamentRound value
  std::vector<TournamentRoundData> rounds;

  ETounamentRound ERoundCurrent() const { return static_cast<ETounamentRound>(roundCurrent); }
  bool operator==(const TournamentData&) const = default;

  // Four rounds of 16, 8, 4 and 2 empty slots, the player's slot 0 in each; round 0 open.
  static TournamentData Default();
  // Keeps the structure and the player's slots; round 0 gets opponents drawn from
  // [0, opponentCount), every other slot is emptied, stage 0.
  void Reset(Random& random, int opponentCount);
  // The player won the current round: the other pairs are decided by coin flips,
  // the pair winners fill the next round's empty slots in order, the stage moves on.
  void OnWin(Random& random);
  // The player lost: stage Lose; round 0 stays open, rounds 1-3 close; the slots stay.
  void OnLose();
  // The round the play button fights: the highest open round, -1 when none is.
  int PlayRound() const;
  // The opponent in slot 1 of round r; -1 when the round has none.
  int OpponentOf(int r) const;

  // JSON in the stored key order: "playerWin", "roundCurrent", "rounds"
  // (each "unlock", "nodes"; each node "CharId", "isWin", "isUser").
  std::string ToJson() const;
  // False (out unchanged, why says what) for text that is not a bracket of this
  // shape; opponentCount > 0 also refuses opponent ids outside [0, opponentCount).
  static bool FromJson(const std::string& text, int opponentCount, TournamentData& out, std::string& why);
};

}  // namespace ink
