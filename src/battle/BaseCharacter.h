#pragma once
// What every fighter has: health, KI, defence, power level, facing, its
// opponent and its current state, plus the operations the battle driver, the
// skills and the other fighter call on it.
#include <string>
#include <vector>

#include "battle/BasicState.h"
#include "data/SoundIndex.h"
#include "data/CharacterInfo.h"
#include "data/HitData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class FxHero;
class SkeletonAnimator;
class FighterEffectSpam;
class GhostEffect;
class AudioHandle;
class FighterMoveController2D;
class Hub;

class BaseCharacter : public Component {
 public:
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
  Hub* hub = nullptr;
  int32_t maxHP = 0;
  int32_t _hp = 0;
  float maxKI = 0;
  float _ki = 0;
  int32_t def = 0;
  HitDataIndexName currentHitDataIndex{};  // which hit description the next contact uses

  void Reflect(FieldVisitor& v) override;

  // Virtual slots 1-13.
  virtual void Reborn();
  virtual void InitFighter(std::vector<CharacterInfo> levelPowerInfo_);
  virtual void StartFight() {}
  virtual void PlayAnimation(const std::string& animName);
  virtual void PlaySound(SoundIndex sound);
  virtual void OnGetHit(const HitData& /*hit*/, Vector3 /*position*/) {}
  virtual void hitOpponent(Vector3 /*position*/) {}
  virtual void OnDead();
  virtual void OnWin() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void AlertAI(StateID /*stateID*/) {}
  virtual void AlertUltimateMove() {}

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

  // Geometry shared by both fighters.
  void UpdateFacingEnemy();
  void ForceFacingEnemy();
  void StopFacingEnemy();
  Vector2 GetAtkDirection() const;
  Vector2 GetOpDirection() const;
  Vector3 CalculatorSpawnPosition(Vector3 offset);
  bool isGround() const;

  // "P1" for the player's fighter, "P2" for the opponent (traces and logs).
  virtual const char* side() const = 0;

 protected:
  // Names the object prefix + fighterName, finds BODY, makes tmpTrans and the
  // presentation components, normalises the body's scale.
  void MakeFighter(const std::string& namePrefix);
  // The only transition: exit, enter, then (player only) the opponent's AlertAI.
  void SwitchState(BasicState* next, bool alertOpponent);
  NullState nullState_;

 private:
  void FaceOpponent(bool lean, bool updateFlag);
  bool lockUltraSkill_ = false;
};

}  // namespace ink
