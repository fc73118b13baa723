/*
 * Gives a computer-run fighter one object per behaviour, from idling and attacking to being hit,
 * dying and winning. Each state hands its StateID to BasicState and reaches the fighter through
 * the one NpcControl pointer kept in NpcState. States differ in which BasicState hooks they
 * override and in the run data they hold as fields; a hook that a state leaves out falls back to
 * BasicState's. The ultimate and ultra moves are two thin types over one common flow.
 */
#pragma once
// The opponent's fifteen states. Each runs the same motion, animation, effect
// and sound steps as the player's twin; where the player reads a control, the
// NPC asks its AIControl or ends its task.
#include <vector>

#include "battle/BasicState.h"
#include "data/CharacterInfo.h"
#include "data/HitData.h"
#include "platform/core/Math.h"

namespace ink {

class NpcControl;
class BaseSkill;
class GameObject;

class NpcState : public BasicState {
 public:
  NpcState(StateID id, NpcControl* parent) : BasicState(id), _parent(parent) {}

 protected:
  float Dt() const;
  // Borrowed: the constructor stores the pointer without a null check and nothing here frees it,
  // so the control has to outlive its states.
  NpcControl* _parent;
};

// Keeps no fields of its own, so no run data is left over from one idle spell to the next.
class NPCIdleState final : public NpcState {
 public:
  explicit NPCIdleState(NpcControl* p) : NpcState(StateID::IdleStateID, p) {}
  const char* ClassName() const override { return "NPCIdleState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
};

// Has no EnterState of its own, so a field that must be fresh on each entry has to be reset in
// another hook.
class NPCMoveState final : public NpcState {
 public:
  explicit NPCMoveState(NpcControl* p) : NpcState(StateID::MoveStateID, p) {}
  const char* ClassName() const override { return "NPCMoveState"; }
  void LoadData() override;
  void ExcuseState() override;
  void CheckNextState() override;

  Vector2 moveDirection;
  Vector2 _velocity;
  Vector2 moveSpeed{150, 100};
  float smoothedMovementFactor = 20;
  float timeSpamFX = 0;
};

// Field initialisers such as _runStateTime = 0 run once, when the object is built. A dash entered
// again on the same object starts with the values of the last one unless they are reset first; the
// same holds for the other states here.
class NPCDashState final : public NpcState {
 public:
  explicit NPCDashState(NpcControl* p) : NpcState(StateID::DashStateID, p) {}
  const char* ClassName() const override { return "NPCDashState"; }
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  bool CanEnterState() override;
  // Not a BasicState hook, so it takes effect only where code calls it by name.
  void ResetDash();

  DashStateData stateData;
  float _runStateTime = 0;
  bool isTeleported = false;
};

// Overrides neither CheckNextState nor ExitState, so a change to how a block ends has to start
// from its other hooks or from BasicState.
class NPCBlockState final : public NpcState {
 public:
  explicit NPCBlockState(NpcControl* p) : NpcState(StateID::BlockStateID, p) {}
  const char* ClassName() const override { return "NPCBlockState"; }
  void EnterState() override;
  void ExcuseState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  // Never shortens a running block.
  void SetBlockTime(float t) { blockTime = blockTime > t ? blockTime : t; }

  // Through SetBlockTime this can only grow: at 0.5, a request for 0.3 leaves 0.5 and one for 0.8
  // makes it 0.8. Cutting a block short takes a direct write to the field.
  float blockTime = 0;
};

class NPCChargeEnergyState final : public NpcState {
 public:
  explicit NPCChargeEnergyState(NpcControl* p) : NpcState(StateID::ChargeEnergyStateID, p) {}
  const char* ClassName() const override { return "NPCChargeEnergyState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  bool isActiveCharge = false;
  float waitTime = 0;
  bool isMaxKi = false;
};

class NPCAtkComboState final : public NpcState {
 public:
  // Each combo step is a separate object under the same AtkComboStateID, so the id alone cannot
  // tell two steps apart; _comboIndex does. The index is stored as given, without a range check.
  NPCAtkComboState(NpcControl* p, int comboIndex) : NpcState(StateID::AtkComboStateID, p), _comboIndex(comboIndex) {}
  const char* ClassName() const override { return "NPCAtkComboState"; }
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExitState() override;

  int _comboIndex = 0;
  float _runStateTime = 0;
  AtkStateData stateData;
  float _atkSpeed = 0;
  // Separate from _isHitBlock, so that a hit that landed and a hit that was blocked can be told
  // apart.
  bool _isHitOP = false;
  bool _isHitBlock = false;
  Vector2 _atkDirection;
  bool isAiThinking = false;
};

class NPCSuperMoveState final : public NpcState {
 public:
  explicit NPCSuperMoveState(NpcControl* p) : NpcState(StateID::SuperMoveStateID, p) {}
  const char* ClassName() const override { return "NPCSuperMoveState"; }
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExitState() override;

  SuperMoveData stateData;
  float _runStateTime = 0;
  float _speed = 0;
  Vector2 _direction;
  bool isHitOp = false;
  bool isThought = false;
};

class NPCCounterState final : public NpcState {
 public:
  explicit NPCCounterState(NpcControl* p) : NpcState(StateID::CounterStateID, p) {}
  const char* ClassName() const override { return "NPCCounterState"; }
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExitState() override;

  CounterStateData stateData;
  float _runStateTime = 0;
  float _speed = 0;
  Vector2 _direction;
  bool isCounter = false;
  float counterRunTime = 0;
  // Starts empty, so it must be sized before an element is written by index. As a vector<bool> it
  // packs its flags into bits, and an element cannot be bound to a bool&.
  std::vector<bool> spawned;
};

class NPCNormalMoveState final : public NpcState {
 public:
  explicit NPCNormalMoveState(NpcControl* p) : NpcState(StateID::NormalMoveStateID, p) {}
  const char* ClassName() const override { return "NPCNormalMoveState"; }
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;
  bool CanEnterState() override;
  void ResetMove();

  NormalMoveData stateData;
  float _runStateTime = 0;
  bool isLeftHand = true;
  bool isSpawnFx = false;
  bool isSpawnProjectile = false;
  bool isThought = false;

 private:
  // Private, so a start with a given animation can come only from this state's own methods.
  void Start(const std::string& anim);
};

// Ultimate (beam) and ultra moves share their flow; the ultra differs in data
// and in what may start it.
class NPCBeamMoveState : public NpcState {
 public:
  // The id and the flag are passed separately and nothing checks that they agree; the two final
  // types below keep them paired.
  NPCBeamMoveState(StateID id, NpcControl* p, bool ultra) : NpcState(id, p), isUltra(ultra) {}
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExitState() override;
  bool CanEnterState() override;

  // Fixed for the object's life. Being const, it also rules out assigning one beam state to
  // another.
  const bool isUltra;
  UltimateMoveData stateData;  // the ultra's data is copied into the shared fields
  bool rightProjectile = false;
  float _runStateTime = 0;
  Vector2 direction;
  // Unsigned, so these must not be counted down past 0: 0 - 1 wraps to the largest size_t.
  size_t prepareIndex = 0, auraIndex = 0;
  bool isSpawnProjectile = false;
  bool hitUltimateMove = false;
  float _pushUltimateMoveSpd = 0;
  int pushes = 0;  // automatic clash pushes so far
  // Raw pointers, null when there is no skill or projectile. Destroying the state destroys neither
  // object.
  BaseSkill* superSkill = nullptr;
  GameObject* projectileObject = nullptr;
  // Clearing the vector drops the pointers and leaves the effects themselves alive. An effect
  // destroyed elsewhere has to be taken out as well, or its entry dangles.
  std::vector<GameObject*> spawnedFx;
};

class NPCUltimateMoveState final : public NPCBeamMoveState {
 public:
  explicit NPCUltimateMoveState(NpcControl* p) : NPCBeamMoveState(StateID::UltimateMoveStateID, p, false) {}
  const char* ClassName() const override { return "NPCUltimateMoveState"; }
};

// Differs from NPCUltimateMoveState only in id, flag and class name, so a change to the flow
// belongs in NPCBeamMoveState, behind isUltra where just one of them needs it.
class NPCUltraMoveState final : public NPCBeamMoveState {
 public:
  explicit NPCUltraMoveState(NpcControl* p) : NPCBeamMoveState(StateID::UlTraMoveStateID, p, true) {}
  const char* ClassName() const override { return "NPCUltraMoveState"; }
};

class NPCHitNormalState final : public NpcState {
 public:
  explicit NPCHitNormalState(NpcControl* p) : NpcState(StateID::HitNormalStateID, p) {}
  const char* ClassName() const override { return "NPCHitNormalState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExitState() override;

  HitData hitData;
  Vector2 hitDirection;
  float _runStateTime = 0;
  float _hitSpeed = 0;
};

// Has the same hooks and fields as NPCHitNormalState but shares no base with it beyond NpcState,
// so a change to one does not reach the other.
class NPCHitHardState final : public NpcState {
 public:
  explicit NPCHitHardState(NpcControl* p) : NpcState(StateID::HitHardStateID, p) {}
  const char* ClassName() const override { return "NPCHitHardState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExitState() override;

  HitData hitData;
  Vector2 hitDirection;
  float _runStateTime = 0;
  float _hitSpeed = 0;
};

// Registers under NullStateID, as NPCWinState does, so the id cannot tell these two apart;
// ClassName can.
class NPCDeadState final : public NpcState {
 public:
  explicit NPCDeadState(NpcControl* p) : NpcState(StateID::NullStateID, p) {}
  const char* ClassName() const override { return "NPCDeadState"; }
  void EnterState() override;
  void ExcuseState() override;

  float gravity = 900;
  float friction = 300;
  Vector2 _velocity;
  bool airborne = false;
};

class NPCWinState final : public NpcState {
 public:
  explicit NPCWinState(NpcControl* p) : NpcState(StateID::NullStateID, p) {}
  const char* ClassName() const override { return "NPCWinState"; }
  void EnterState() override;
  void ExcuseState() override;

  // Set apart from the 900 in NPCDeadState, so tuning one fall leaves the other as it is.
  float gravity = 500;
  Vector2 _velocity;
  bool airborne = false;
};

}  // namespace ink
