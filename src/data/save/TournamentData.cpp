/*
 * Runs a knockout bracket held as a list of rounds, each with slots that store an opponent id and
 * a win flag. Reset draws the first round, then each OnWin settles the current round, copies its
 * winners into the next one and moves roundCurrent on, while OnLose ends the run. The player sits
 * in slot 0 and meets slot 1, and the remaining slots pair up in order. ToJson and FromJson store
 * the whole bracket, and FromJson accepts it only when its shape matches kRounds and kSlots.
 */
#include "data/save/TournamentData.h"

#include <nlohmann/json.hpp>

#include "platform/core/Random.h"

namespace ink {

TournamentData TournamentData::Default() {
  TournamentData d;
  d.rounds.resize(kRounds);
  for (int r = 0; r < kRounds; ++r) {
    d.rounds[static_cast<size_t>(r)].nodes.resize(static_cast<size_t>(kSlots[r]));
    // The user mark is set here for slot 0 of each round; Reset leaves it alone.
    d.rounds[static_cast<size_t>(r)].nodes[0].isUser = true;
  }
  d.rounds[0].unlock = true;
  return d;
}

void TournamentData::Reset(Random& random, int opponentCount) {
  // A bracket without its full set of rounds is rebuilt first, since the code below indexes round
  // 0.
  if (rounds.size() != static_cast<size_t>(kRounds)) *this = Default();
  for (TournamentRoundData& round : rounds) {
    round.unlock = false;
    for (TournamentNodeData& n : round.nodes) {
      n.isWin = false;
      // -1 marks a free slot. OnWin fills just such slots, so ids left over from an earlier run
      // would keep new winners out.
      n.CharId = -1;
    }
  }
  // Independent draws: an opponent may appear twice; the player's slot gets one too, never shown.
  for (TournamentNodeData& n : rounds[0].nodes) n.CharId = random.Range(0, opponentCount > 0 ? opponentCount : 1);
  roundCurrent = 0;
  rounds[0].unlock = true;
}

// Decides the current round, opens the first round still locked and seats the winners there.
// Winners keep their order, so the player lands in slot 0 again and the winner of slots 2 and 3
// lands in slot 1, where OpponentOf finds the next opponent.
void TournamentData::OnWin(Random& random) {
  // Past the final or after a loss there is no round to win.
  if (roundCurrent < 0 || roundCurrent >= kRounds || rounds.size() != static_cast<size_t>(kRounds)) return;
  TournamentRoundData& c = rounds[static_cast<size_t>(roundCurrent)];
  if (c.unlock && c.nodes.size() >= 2) {
    // The player's own match is already decided; the other pairs below are settled by a coin toss.
    c.nodes[0].isWin = true;
    c.nodes[1].isWin = false;
    // Steps over pairs: with eight slots i takes 2, 4 and 6. The i + 1 test keeps an odd last slot
    // from reading past the end.
    for (size_t i = 2; i + 1 < c.nodes.size(); i += 2) {
      const bool a = random.value() > 0.5f;
      c.nodes[i].isWin = a;
      c.nodes[i + 1].isWin = !a;
    }
  }
  // After the final no locked round is left and next stays 0. Round 0 was filled by Reset, so the
  // copying below finds no free slot and stops.
  size_t next = 0;
  for (size_t r = 0; r < rounds.size(); ++r)
    if (!rounds[r].unlock) {
      next = r;
      rounds[r].unlock = true;
      break;
    }
  TournamentRoundData& n = rounds[next];
  size_t slot = 0;
  for (const TournamentNodeData& from : c.nodes) {
    if (!from.isWin) continue;
    while (slot < n.nodes.size() && n.nodes[slot].CharId != -1) ++slot;
    if (slot == n.nodes.size()) break;
    n.nodes[slot].CharId = from.CharId;
  }
  // Winning the final takes this from 3 to 4, which is Completed.
  roundCurrent += 1;
}

void TournamentData::OnLose() {
  roundCurrent = static_cast<int32_t>(ETounamentRound::Lose);
  // Locks all rounds but the first, so PlayRound answers 0 after a loss while roundCurrent holds
  // Lose.
  for (size_t r = 0; r < rounds.size(); ++r) rounds[r].unlock = r == 0;
}

// Searches from the last round down, so the highest unlocked round wins; -1 means that none is
// unlocked.
int TournamentData::PlayRound() const {
  for (int r = static_cast<int>(rounds.size()) - 1; r >= 0; --r)
    if (rounds[static_cast<size_t>(r)].unlock) return r;
  return -1;
}

int TournamentData::OpponentOf(int r) const {
  // A round outside the bracket or with fewer than two slots gives -1, the same value as a slot
  // still free.
  if (r < 0 || r >= static_cast<int>(rounds.size()) || rounds[static_cast<size_t>(r)].nodes.size() < 2) return -1;
  return rounds[static_cast<size_t>(r)].nodes[1].CharId;
}

std::string TournamentData::ToJson() const {
  // The ordered variant keeps members in the order they are added here, where the plain json type
  // would sort them by name.
  nlohmann::ordered_json j;
  j["playerWin"] = playerWin;
  j["roundCurrent"] = roundCurrent;
  j["rounds"] = nlohmann::ordered_json::array();
  for (const TournamentRoundData& r : rounds) {
    nlohmann::ordered_json jr;
    jr["unlock"] = r.unlock;
    jr["nodes"] = nlohmann::ordered_json::array();
    for (const TournamentNodeData& n : r.nodes) {
      nlohmann::ordered_json jn;
      jn["CharId"] = n.CharId;
      jn["isWin"] = n.isWin;
      jn["isUser"] = n.isUser;
      jr["nodes"].push_back(std::move(jn));
    }
    j["rounds"].push_back(std::move(jr));
  }
  return j.dump();
}

// Strict, unlike the main save record: the first problem ends the read with its reason in why. The
// bracket is built in d and moved to out at the very end, so a failed read leaves out untouched.
bool TournamentData::FromJson(const std::string& text, int opponentCount, TournamentData& out, std::string& why) {
  // The false turns off exceptions; bad text comes back as a discarded value instead.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    why = "not JSON";
    return false;
  }
  if (!j.is_object()) {
    why = "not a JSON object";
    return false;
  }
  auto boolAt = [&why](const nlohmann::json& o, const char* key, bool& v, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_boolean()) {
      why = where + "\"" + key + "\" is missing or not true/false";
      return false;
    }
    v = it->get<bool>();
    return true;
  };
  auto intAt = [&why](const nlohmann::json& o, const char* key, int32_t lo, int32_t hi, int32_t& v,
                      const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
      why = where + "\"" + key + "\" is missing or not a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi);
      return false;
    }
    v = static_cast<int32_t>(it->get<int64_t>());
    return true;
  };
  TournamentData d;
  if (!boolAt(j, "playerWin", d.playerWin, "") ||
      !intAt(j, "roundCurrent", 0, static_cast<int32_t>(ETounamentRound::Lose), d.roundCurrent, ""))
    return false;
  auto rs = j.find("rounds");
  if (rs == j.end() || !rs->is_array() || rs->size() != static_cast<size_t>(kRounds)) {
    why = "\"rounds\" is not an array of " + std::to_string(kRounds) + " rounds";
    return false;
  }
  // With 12 opponents the ids run from -1, a free slot, to 11. A count of 0 or less sets no upper
  // limit beyond int32.
  const int32_t maxId = opponentCount > 0 ? opponentCount - 1 : INT32_MAX;
  for (int r = 0; r < kRounds; ++r) {
    const nlohmann::json& jr = (*rs)[static_cast<size_t>(r)];
    const std::string where = "round " + std::to_string(r) + ": ";
    if (!jr.is_object()) {
      why = where + "not an object";
      return false;
    }
    TournamentRoundData round;
    if (!boolAt(jr, "unlock", round.unlock, where)) return false;
    auto ns = jr.find("nodes");
    // The slot count must match the round exactly, because the pairing in OnWin works by position.
    if (ns == jr.end() || !ns->is_array() || ns->size() != static_cast<size_t>(kSlots[r])) {
      why = where + "\"nodes\" is not an array of " + std::to_string(kSlots[r]) + " slots";
      return false;
    }
    for (size_t i = 0; i < ns->size(); ++i) {
      const nlohmann::json& jn = (*ns)[i];
      const std::string at = where + "slot " + std::to_string(i) + ": ";
      if (!jn.is_object()) {
        why = at + "not an object";
        return false;
      }
      TournamentNodeData n;
      if (!intAt(jn, "CharId", -1, maxId, n.CharId, at) || !boolAt(jn, "isWin", n.isWin, at) ||
          !boolAt(jn, "isUser", n.isUser, at))
        return false;
      round.nodes.push_back(n);
    }
    d.rounds.push_back(std::move(round));
  }
  out = std::move(d);
  return true;
}

}  // namespace ink
