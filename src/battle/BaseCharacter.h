#pragma once
// One fighter of a battle, player's or opponent's alike: health, KI, defence,
// power level, facing, its opponent, its states and its current state, plus
// the operations the battle driver, the skills and the other fighter call on it.
//
// Both sides share everything here and every state (src/battle/states/): the
// frame tick, ChangeState, the hit intake and the attacker's side of a hit,
// death, movement and effect spawning. What happens is announced through the
// battle's events (BattleEvents: HP, KI, hits, deaths...), never told to the HUD
// directly. What differs between the sides is small: where decisions
// come from (side(): the controls or the AI), the stat formulas and damage
// taken (the virtual stat operations below), and what a death decides
// (DecideFightOnDeath). PlayerControl and NpcControl supply those.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BasicState.h"
#include "battle/fighter/StepVariant.h"
#include "data/CharacterInfo.h"
#include "data/HitData.h"
#include "data/SoundIndex.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

namespace gfx {
class Drawable;
}
class FxHero;
class SkeletonAnimator;
class FighterEffectSpam;
class GhostEffect;
class AudioHandle;
class FighterMoveController2D;
class BattleEvents;
struct HitSource;
class FighterSide;
class IdleState;
class MoveState;
class DashState;
class BlockState;
class ChargeEnergyState;
class AtkComboState;
class SuperMoveState;
class CounterState;
class NormalMoveState;
class UltimateMoveState;
class UltraMoveState;
class HitNormalState;
class HitHardState;
class DeadState;
class WinState;

class BaseCharacter : public Component {
 public:
  static constexpr int kComboSteps = 4;

  BaseCharacter();
  ~BaseCharacter() override;

  // Fields, in the order the fighter model declares them.
  int32_t Level = 0;
  BaseCharacter* oppenent = nullptr;
  uint32_t opMask = 0;
  FxHero* fxHero = nullptr;
  SkeletonAnimator* animator = nullptr;
  FighterEffectSpam* effectSpam = nullptr;
  GhostEffect* ghostEffect = nullptr;
  AudioHandle* audioHandle = nullptr;
  FighterMoveController2D* moveHandler = nullptr;
  std::vector<CharacterInfo> levelPowerInfo;
  int32_t currentPowerLevel = 0;
  Transform* bodyTrans = nullptr;
  Transform* tmpTrans = nullptr;
  Transform* _trans = nullptr;
  bool isFacingRight = false;
  bool canBeAtkCombo = true;
  bool canBeDashAtk = false;
  bool canCounterAtk = false;
  bool _isDead = false;
  BasicState* currentState = nullptr;
  bool trainingMode = false;
  bool _isPause = false;
  int32_t maxHP = 0;
  int32_t _hp = 0;
  float maxKI = 0;
  float _ki = 0;
  int32_t def = 0;
  HitDataIndexName currentHitDataIndex{};  // which hit description the next contact uses

  // The states, one object each, made by MakeFSM.
  std::unique_ptr<IdleState> idleState;
  std::unique_ptr<MoveState> moveState;
  std::array<std::unique_ptr<AtkComboState>, kComboSteps> atkComboState;
  std::unique_ptr<DashState> dashState;
  std::unique_ptr<BlockState> blockState;
  std::unique_ptr<CounterState> counterState;
  std::unique_ptr<ChargeEnergyState> chargeEnergyState;
  std::unique_ptr<NormalMoveState> normalMoveState;
  std::unique_ptr<UltimateMoveState> ultimateMoveState;
  std::unique_ptr<UltraMoveState> ultraMoveState;
  std::unique_ptr<SuperMoveState> superMoveState;
  std::unique_ptr<HitNormalState> hitNormalState;
  std::unique_ptr<HitHardState> hitHardState;
  std::unique_ptr<DeadState> deadState;
  std::unique_ptr<WinState> winState;

  // Drawing order of the figure: 0 while being hit, restingSpriteOrder() otherwise
  // (the player's 2 draws it in front of the opponent's 1).
  int32_t spriteOrder = 1;
  int32_t restingSpriteOrder() const { return restingSpriteOrder_; }
  void SetSpriteOrder(int32_t order);
  StepVariant variant;

  void Reflect(FieldVisitor& v) override;
  // The frame tick: the side samples (controls), the state acts and decides,
  // the side finishes (AI alerts). Nothing while paused.
  void Update() override;

  // Virtual slots 1-13.
  virtual void Reborn();
  virtual void InitFighter(std::vector<CharacterInfo> levelPowerInfo_);
  virtual void StartFight();
  virtual void PlayAnimation(const std::string& animName);
  virtual void PlaySound(SoundIndex sound);
  // A blow of unknown source; TakeHit names who dealt it.
  virtual void OnGetHit(const HitData& hit, Vector3 position);
  virtual void hitOpponent(Vector3 position);
  virtual void OnDead();
  virtual void OnWin();
  virtual void OnPause();
  virtual void OnResume();
  virtual void AlertAI(StateID /*stateID*/) {}
  virtual void AlertUltimateMove() {}

  // The hit intake: every melee blow, skill and projectile delivers its HitData here.
  void TakeHit(const HitData& hit, Vector3 position, const HitSource& source);

  // The only state transition: exit, enter, then (player) the opponent's AlertAI. Ignored once dead.
  void ChangeState(BasicState* nextState);

  // Properties.
  int32_t HP() const { return _hp; }
  void SetHP(int32_t value);
  float KI() const { return _ki; }
  void SetKI(float value);
  int32_t MaxHP() const { return maxHP; }
  void SetMaxHP(int32_t v) { maxHP = v; }
  bool isDead() const { return _isDead; }
  void SetIsDead(bool d) { _isDead = d; }
  bool isTraining() const { return trainingMode; }
  bool LockUltraSkill() const { return lockUltraSkill_; }
  void SetLockUltraSkill(bool v) { lockUltraSkill_ = v; }
  StateID stateID() const { return currentState ? currentState->ID() : StateID::NullStateID; }

  const CharacterInfo& currentPowerData() const { return levelPowerInfo.at(static_cast<size_t>(currentPowerLevel)); }
  const CharacterInfo& previousPowerData() const { return levelPowerInfo.at(static_cast<size_t>(currentPowerLevel - 1)); }
  bool isMaxPowerLevel() const { return static_cast<int32_t>(levelPowerInfo.size()) == currentPowerLevel + 1; }
  bool showPowerAura() const { return currentPowerLevel > 0; }
  bool Flip() const;
  Vector2 Up() const;

  void SetHitDataIndex(HitDataIndexName index) { currentHitDataIndex = index; }
  const HitData* GetHitData(HitDataIndexName index) const;
  void SetTraining(bool isTraining_) { trainingMode = isTraining_; }

  // ---- Stats of this side (the player's scale
  // with its hero level, the opponent's with the match situation).
  // Maximum KI and HP a power level gives, and the move speed of the current one.
  virtual float MaxKIOf(const CharacterInfo& data) const = 0;
  virtual int32_t MaxHPOf(const CharacterInfo& data) const = 0;
  virtual Vector2 MoveSpeed() const = 0;
  // KI the current power level holds at most (the KI charge stops there).
  float FullKI() const { return MaxKIOf(currentPowerData()); }
  // Fresh stats of power level 0 (skin, KI, HP, defence), then LoadStateData.
  virtual void LoadLevelPower() = 0;
  // One power level up: new stats, the damage taken carries over.
  void PowerUpLevel();
  void LoadStateData();
  // Damage of one hit taken, through HP.
  virtual void OnGetDame(const HitData& hit, bool isHitBlock) = 0;

  // Where this fighter's decisions come from, and what only its side does.
  FighterSide& side() const { return *side_; }
  // What the fight announces (HP, KI, hits, deaths...), for the states and the driver.
  BattleEvents& events();
  // "P1" for the player's fighter, "P2" for the opponent (traces and logs).
  virtual const char* sideName() const = 0;
  bool isPlayerSide() const;

  // ---- Geometry shared by both fighters.
  void UpdateFacingEnemy();
  void ForceFacingEnemy();
  void StopFacingEnemy();
  Vector2 GetAtkDirection() const;
  Vector2 GetOpDirection() const;
  Vector3 CalculatorSpawnPosition(Vector3 offset);
  bool isGround() const;

  // ---- Movement through the arena (the FighterMoveController2D): clamped to its
  // bounds; the attack form also stops at the opponent's body. Both return the
  // velocity moved (units per second).
  Vector2 MoveBy(Vector2 delta);
  Vector2 MoveAttackBy(Vector2 delta);
  // The mover's velocity of the last move.
  Vector2 moverVelocity() const;
  // On the ground now, after this frame's moves (the mover's flags are
  // refreshed once a frame and may lag behind a move made this frame).
  bool GroundedNow() const;
  // The mover's flags of this frame.
  bool landedThisFrame() const;
  bool touchingLeft() const;
  bool touchingRight() const;
  bool touchingSky() const;
  // The arena's ground height, or nullptr-like (no arena): -infinity.
  float arenaGround() const;
  // Where a teleport-dash lands next to target (a random point 20 units away).
  Vector2 CalDashPosition(Vector2 target) const;

  // ---- Effects and skill objects from the battle's effect pool, placed at pos
  // with their right axis along right (unchanged for a zero vector). An empty
  // or unknown template spawns nothing (an unknown one is logged once).
  GameObject* SpawnFx(const std::string& prefab, Vector3 pos, Vector2 right);
  void DespawnFx(GameObject* obj);
  void RegisterFx(const std::string& prefab, int preload);

 protected:
  // Names the object prefix + fighterName, finds BODY, makes tmpTrans and the
  // presentation components, normalises the body's scale.
  void MakeFighter(const std::string& namePrefix);
  // Makes every state (trace names prefix + "IdleState"...), then LoadLevelPower;
  // the current state is the null state until StartFight.
  void MakeFSM(const char* namePrefix);
  // The side is owned by the subclass and outlives every call into the states.
  void SetSide(FighterSide* s, int32_t resting) {
    side_ = s;
    restingSpriteOrder_ = spriteOrder = resting;
  }
  // What this fighter's death decides (revive offer, next opponent, end of fight),
  // before it enters its dead state.
  virtual void DecideFightOnDeath() = 0;
  // Steps of the hit intake.
  void EnterReaction(const HitData& hit, bool hard);
  NullState nullState_;

 private:
  void FaceOpponent(bool lean, bool updateFlag);
  bool lockUltraSkill_ = false;
  int32_t restingSpriteOrder_ = 1;
  gfx::Drawable* figure_ = nullptr;  // the body's skeleton renderer
  FighterSide* side_ = nullptr;
  BattleEvents* events_ = nullptr;
  std::set<std::string> missingFx_;
};

}  // namespace ink
