#pragma once
// The result line of a fight run from the command line, recorded or replayed:
// one JSON object with `finished`, `winner`, both sides' HP left, fight time,
// frames, AI level, mode, revives, seed and per side how often each move was
// used. FightReport watches a fight for it: the decision as announced, and
// the moves, counted at the end of every frame.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "battle/BattleEvents.h"
#include "battle/bot/AutoplayBot.h"

namespace ink {

class Engine;

// The line for the fight as it stands; counts give the moves of each side.
nlohmann::json FightResultJson(Engine& engine, bool decided, bool playerWin, const FightStatsWatcher& counts,
                               uint64_t seed);

class FightReport : public BattleListener {
 public:
  FightReport() = default;
  FightReport(const FightReport&) = delete;
  FightReport& operator=(const FightReport&) = delete;
  ~FightReport() override { Uninstall(); }

  void Install(Engine& engine);
  void Uninstall();

  bool decided() const { return decided_; }
  bool playerWin() const { return playerWin_; }
  const FightStatsWatcher& counts() const { return stats_; }
  nlohmann::json Json(Engine& engine, uint64_t seed) const;

  void OnFightEnded(const FightResult& r) override;

 private:
  Engine* engine_ = nullptr;
  int hook_ = 0;
  BattleSubscription subscription_;
  FightStatsWatcher stats_;
  bool decided_ = false, playerWin_ = false;
};

}  // namespace ink
