#pragma once
// What a fight announces. The fight itself (fighters, states, skills, camera,
// AI, the battle driver) raises these and knows nothing of who listens; the
// HUD, the pause and result screens, the tutorial and the command-line fight
// subscribe. One bus per engine: BattleEvents::Of(engine).
//
// A listener derives from BattleListener, overrides what it wants and
// subscribes; it must unsubscribe before it goes (BattleSubscription does both).
// Events are delivered at once, in the order the listeners subscribed, on the
// main thread, in the middle of the fight's frame: a listener that wants to
// change the fight in answer (revive, leave) should do it through the battle
// driver's operations, which are safe to call from a handler.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/HitData.h"

namespace ink {

class BaseCharacter;
class BaseSkill;
class Engine;

// How a fight ended: filled by the battle driver when the fight is decided.
struct FightResult {
  bool playerWin = false;
  bool playerLeft = false;  // the player gave up (pause menu), the opponent wins
  std::string winner, loser;  // the fighters' object names
  int playerHp = 0, playerMaxHp = 0, npcHp = 0, npcMaxHp = 0;
  float fightTime = 0;  // seconds of fighting, without pauses
  int revives = 0;      // revives used in this fight

  // "Player_Kestrel (player) wins with 212/300 HP left after 47.3 s of fighting; NPC_Grell is down"
  std::string Describe() const;
};

// Who dealt a blow: the attacking fighter, and its skill when a skill's blow
// landed (a melee blow, a counter's answer or a lost clash has none).
struct HitSource {
  const BaseCharacter* fighter = nullptr;  // nullptr when unknown
  const BaseSkill* skill = nullptr;
};

// One blow taken through a fighter's hit intake.
struct HitReport {
  const BaseCharacter* target = nullptr;
  HitSource source;
  HitDataIndexName index = HitDataIndexName::NONE;
  int damage = 0;
  const char* result = "hit";  // "hit", "blocked" or "countered"
};

// The player's special controls that cannot be used right now (shown locked).
struct InputLocks {
  bool ultra = false, beam = false, ki = false, teleport = false;
  bool operator==(const InputLocks&) const = default;
};

// The revive on offer after the player's fighter fell.
struct ReviveOffer {
  int revivesUsed = 0;
  int revivesAllowed = 0;
};

class BattleListener {
 public:
  virtual ~BattleListener() = default;

  // A fighter was built and placed (charId: the hero index or the opponent's table row).
  virtual void OnFighterJoined(const BaseCharacter& /*f*/, int /*charId*/) {}
  // HP set (0 once the fighter is down) and KI set; maxima as the fighter has them now.
  virtual void OnHpChanged(const BaseCharacter& /*f*/, int32_t /*hp*/, int32_t /*maxHp*/) {}
  virtual void OnKiChanged(const BaseCharacter& /*f*/, float /*ki*/, float /*maxKi*/) {}
  virtual void OnHitLanded(const HitReport& /*hit*/) {}
  virtual void OnFighterDied(const BaseCharacter& /*f*/) {}
  // A fallen fighter has come to rest on the ground.
  virtual void OnFallenLanded(const BaseCharacter& /*f*/) {}
  // The player's fighter fell with a revive left. Return true when this listener
  // will answer the offer (InGameManager::Reborn or DeclineRevive); when no
  // listener takes it, the fight ends as lost at once.
  virtual bool OnReviveOffered(const ReviveOffer& /*offer*/) { return false; }
  // The fight opening shows its ready banner; the fight starts (pause allowed).
  virtual void OnReadyBanner() {}
  virtual void OnFightStarted() {}
  // A survival run's opponent fell and the run goes on: the next one is due.
  virtual void OnRunOpponentDown(const BaseCharacter& /*f*/) {}
  // The fight is decided (once per fight).
  virtual void OnFightEnded(const FightResult& /*result*/) {}
  // owner's beam or ultra skill met the other's: a pushing contest; and its end.
  virtual void OnClashBegan(const BaseCharacter& /*owner*/) {}
  virtual void OnClashEnded(const BaseCharacter& /*owner*/) {}
  // attacker's ultra skill has landed (its impact effect appeared on the one struck).
  virtual void OnUltraImpact(const BaseCharacter& /*attacker*/) {}
  virtual void OnInputLocksChanged(const InputLocks& /*locks*/) {}
};

class BattleEvents {
 public:
  static BattleEvents& Of(Engine& engine);

  void Subscribe(BattleListener* l);
  void Unsubscribe(BattleListener* l);

  void FighterJoined(const BaseCharacter& f, int charId);
  void HpChanged(const BaseCharacter& f, int32_t hp, int32_t maxHp);
  void KiChanged(const BaseCharacter& f, float ki, float maxKi);
  void HitLanded(const HitReport& hit);
  void FighterDied(const BaseCharacter& f);
  void FallenLanded(const BaseCharacter& f);
  bool ReviveOffered(const ReviveOffer& offer);
  void ReadyBanner();
  void FightStarted();
  void RunOpponentDown(const BaseCharacter& f);
  void FightEnded(const FightResult& result);
  void ClashBegan(const BaseCharacter& owner);
  void ClashEnded(const BaseCharacter& owner);
  void UltraImpact(const BaseCharacter& attacker);
  void InputLocksChanged(const InputLocks& locks);

  // Lives as long as the bus: a subscription that outlives it (engine services
  // go in reverse order of creation) finds it gone.
  std::weak_ptr<void> alive() const { return alive_; }

 private:
  template <class F> void Each(F&& f);
  std::vector<BattleListener*> listeners_;
  int depth_ = 0;  // delivering: removals leave a gap, closed afterwards
  std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

// Subscribes a listener for as long as this object lives.
class BattleSubscription {
 public:
  BattleSubscription() = default;
  BattleSubscription(const BattleSubscription&) = delete;
  BattleSubscription& operator=(const BattleSubscription&) = delete;
  ~BattleSubscription() { Reset(); }
  // Subscribes l to engine's events (after ending an earlier subscription).
  void Start(Engine& engine, BattleListener* l);
  void Reset();

 private:
  BattleEvents* events_ = nullptr;
  std::weak_ptr<void> alive_;
  BattleListener* listener_ = nullptr;
};

}  // namespace ink
