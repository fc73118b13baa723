#pragma once
// A bot that plays the player's fighter the way a person would: it watches the
// fight (positions, HP and KI bars, what each fighter is doing) and presses,
// holds and releases the named controls through the controls' scripted source
// one frame ahead. It never calls into the fighter. Seeded, so a seeded fight
// repeats exactly.
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/StateID.h"

namespace ink {

class Engine;
class BaseCharacter;

// How often each side entered each state or fired each skill during a fight.
struct FightCounts {
  static constexpr const char* kNames[] = {"combo", "strong", "dash",    "block", "counter", "charge",
                                           "transform", "ki_blast", "beam", "ultra", "clash"};
  static constexpr size_t kCount = sizeof(kNames) / sizeof(kNames[0]);
  std::array<int, kCount> n{};
  void Add(const char* name);
  nlohmann::json ToJson() const;
};

// Watches both fighters once per frame and counts state entries, transformations and clashes.
class FightStatsWatcher {
 public:
  void Observe(const BaseCharacter* player, const BaseCharacter* npc);
  FightCounts player, opponent;

 private:
  struct Seen {
    const BaseCharacter* who = nullptr;
    const void* state = nullptr;
    int powerLevel = 0;
    bool clash = false;
  };
  void Track(const BaseCharacter* f, Seen& seen, FightCounts& c, bool clash);
  Seen p_, o_;
};

class AutoplayBot {
 public:
  // Hooks the bot into the engine's frame end; it acts once a battle is fighting.
  void Install(Engine& engine, uint64_t seed);
  // Also the moves a casual player rarely finds: the strong dash and the
  // counter from the KI charge, the ultra, and a beam answered with a beam
  // (a clash). Off by default, and then the bot plays exactly as before.
  void SetAllMoves(bool on) { allMoves_ = on; }
  void Uninstall();
  ~AutoplayBot() { Uninstall(); }

  FightStatsWatcher stats;
  int64_t decisions = 0;

 private:
  void Think();
  bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(rng_) < p; }
  void Tap(int64_t frame, int button);
  void Hold(int64_t frame, int button, int64_t frames);
  void Stick(int64_t frame, float x, float y);

  Engine* engine_ = nullptr;
  int hook_ = 0;
  std::mt19937_64 rng_;
  int64_t busyUntil_ = 0;     // a held action runs until this frame
  int64_t nextAttack_ = 0;
  int64_t nextTab_ = 0;
  bool allMoves_ = false;
  bool AllMoves(StateID mine, StateID theirs, float d, float ki, float kiMax, int64_t next);
};

}  // namespace ink
