/*
 * Declares the state classes of a player's fighter, reached through the BasicState hooks that each
 * class overrides as it needs. PlayerState gives them a shared PlayerControl pointer and helpers
 * for input and movement. Running values live in a state's own fields, and the move or hit records
 * are members held by value. Skills report back through ReloadState on their owner's current
 * state. The ultra move inherits the beam move's flow and supplies its own numbers through a few
 * virtual functions.
 */
#pragma once
// The player's states: ground states (idle, move, teleport-dash, block, KI
// charge), the four combo steps, the hit reactions, dead and win, and the
// special moves (counter, KI blast, strong dash attack, beam, ultra move).
// Times are seconds since the state was entered.
#include <string>
#include <vector>

#include "battle/BasicState.h"
#include "data/CharacterInfo.h"
#include "data/HitData.h"
#include "platform/core/Math.h"

namespace ink {

// Forward declarations are enough here because these types appear only as pointers and references.
// The records held by value below need their full headers.
class PlayerControl;
class InputManager;
class FighterMoveController2D;
class GameObject;
class BaseSkill;

class PlayerState : public BasicState {
 public:
  PlayerState(StateID id, PlayerControl* parent) : BasicState(id), _parent(parent) {}

 protected:
  float dt() const;
  const InputManager& in() const;
  FighterMoveController2D* mv() const;
  void Ghost(bool on) const;
  // On the ground now, after this frame's moves (the controller's flags are
  // refreshed once a frame and may lag behind a move made this frame).
  bool GroundedNow() const;
  // Idle and move: KI blast, beam, ultra, attack, in that order. True when the
  // input was taken (a KI press without the KI to use it still ends the look).
  bool SpecialInput() const;
  // Stored as passed, with no null check, and not freed by this class: the PlayerControl has to
  // outlive its states.
  PlayerControl* _parent;
};

// Spawns entry i of a timed list once the state time passes its timeCreate;
// counter counts the entries spawned so far, so each is spawned once, in order,
// and one frame may pass several.
template <class T, class F>
void RunSpawnList(const std::vector<T>& list, int& counter, float time, F&& spawn) {
  // The list must be sorted by rising timeCreate, since counter is compared with the index. With
  // times 0.1 and 0.3, a call at 0.2 spawns entry 0 and sets counter to 1; the next call skips
  // entry 0 because 1 <= 0 is false; at 0.35 entry 1 passes with 1 <= 1. Set counter back to 0 to
  // run the list again.
  for (size_t i = 0; i < list.size(); ++i) {
    // The strict comparison holds back an entry with timeCreate 0 while time is still 0.
    if (time > list[i].timeCreate && counter <= static_cast<int>(i)) {
      spawn(list[i]);
      ++counter;
    }
  }
}

class PlayerIdleState final : public PlayerState {
 public:
  explicit PlayerIdleState(PlayerControl* p) : PlayerState(StateID::IdleStateID, p) {}
  const char* ClassName() const override { return "PlayerIdleState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
};

class PlayerMoveState final : public PlayerState {
 public:
  explicit PlayerMoveState(PlayerControl* p) : PlayerState(StateID::MoveStateID, p) {}
  const char* ClassName() const override { return "PlayerMoveState"; }
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;

  Vector2 _velocity;
  float smoothedMovementFactor = 20;
  Vector2 moveSpeed;
  float timeSpamFX = 0;
};

class PlayerDashState final : public PlayerState {
 public:
  explicit PlayerDashState(PlayerControl* p) : PlayerState(StateID::DashStateID, p) {}
  const char* ClassName() const override { return "PlayerDashState"; }
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;

  DashStateData stateData;
  // Member initialisers run once, when the object is built, not on each entry. A value that has to
  // start fresh every time the state is entered needs its own reset, here and in the other states.
  float _runStateTime = 0;
  bool isAtk = false;
};

class PlayerBlockState final : public PlayerState {
 public:
  explicit PlayerBlockState(PlayerControl* p) : PlayerState(StateID::BlockStateID, p) {}
  const char* ClassName() const override { return "PlayerBlockState"; }
  void EnterState() override;
  void CheckNextState() override;
  // The parameter arrives as a base pointer, so its concrete type must be established before any
  // derived field is read.
  void ReloadState(const ReloadStateParam* reloadData) override;
};

class PlayerChargeEnergyState final : public PlayerState {
 public:
  explicit PlayerChargeEnergyState(PlayerControl* p) : PlayerState(StateID::ChargeEnergyStateID, p) {}
  const char* ClassName() const override { return "PlayerChargeEnergyState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  bool isActiveCharge = false;
  float waitTime = 0;
  bool isMaxKi = false;

 private:
  void Charge();
};

// All combo steps share AtkComboStateID and differ by _comboIndex, so the ID alone can't tell one
// step from another; use comboIndex() for that.
class PlayerAtkComboState final : public PlayerState {
 public:
  PlayerAtkComboState(PlayerControl* p, int comboIndex)
      : PlayerState(StateID::AtkComboStateID, p), _comboIndex(comboIndex) {}
  const char* ClassName() const override { return "PlayerAtkComboState"; }
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;
  int comboIndex() const { return _comboIndex; }

  int32_t _comboIndex = 0;
  float _runStateTime = 0;
  AtkStateData stateData;
  float _atkSpeed = 0;
  bool _isHitOP = false;
  bool _isHitBlock = false;
  Vector2 _atkDirection;
};

class PlayerHitNormalState final : public PlayerState {
 public:
  explicit PlayerHitNormalState(PlayerControl* p) : PlayerState(StateID::HitNormalStateID, p) {}
  const char* ClassName() const override { return "PlayerHitNormalState"; }
  void EnterState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;

  HitData hitData;
  Vector2 hitDirection;
  float _runStateTime = 0;
  float _hitSpeed = 0;
};

// Carries the same fields as PlayerHitNormalState but also overrides ExitState, so a change to the
// fields of one probably concerns the other, while cleanup on leaving exists only here.
class PlayerHitHardState final : public PlayerState {
 public:
  explicit PlayerHitHardState(PlayerControl* p) : PlayerState(StateID::HitHardStateID, p) {}
  const char* ClassName() const override { return "PlayerHitHardState"; }
  void EnterState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  HitData hitData;
  Vector2 hitDirection;
  float _runStateTime = 0;
  float _hitSpeed = 0;
};

// Passes NullStateID, as PlayerWinState does, so neither can be recognised by its ID.
// CheckNextState is not overridden: the class adds no way out of its own.
class PlayerDeadState final : public PlayerState {
 public:
  explicit PlayerDeadState(PlayerControl* p) : PlayerState(StateID::NullStateID, p) {}
  const char* ClassName() const override { return "PlayerDeadState"; }
  void EnterState() override;
  void ExcuseState() override;

  float gravity = 900;
  float friction = 300;
  Vector2 _velocity;

 private:
  void Landed();
};

class PlayerWinState final : public PlayerState {
 public:
  explicit PlayerWinState(PlayerControl* p) : PlayerState(StateID::NullStateID, p) {}
  const char* ClassName() const override { return "PlayerWinState"; }
  void EnterState() override;
  void ExcuseState() override;

  float gravity = 500;
  Vector2 _velocity;
};

class PlayerCounterState final : public PlayerState {
 public:
  explicit PlayerCounterState(PlayerControl* p) : PlayerState(StateID::CounterStateID, p) {}
  const char* ClassName() const override { return "PlayerCounterState"; }
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  float _runStateTime = 0;
  float _counterSpeed = 0;
  Vector2 _counterDirection;
  bool counterActive = false;
  CounterStateData stateData;
  // Separate from spawnFXIndex because a spawn counter is tied to the positions in one list.
  // Sharing it between two lists would make entries of one skip entries of the other.
  int32_t spawnProjectileIndex = 0;
  int32_t spawnFXIndex = 0;
};

class PlayerNormalMoveState final : public PlayerState {
 public:
  explicit PlayerNormalMoveState(PlayerControl* p) : PlayerState(StateID::NormalMoveStateID, p) {}
  const char* ClassName() const override { return "PlayerNormalMoveState"; }
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  bool isLeftHand = false;
  float _runStateTime = 0;
  NormalMoveData stateData;
  bool isSpawnParticle = false;
  bool isSpawnProjectile = false;
};

class PlayerSuperMoveState final : public PlayerState {
 public:
  explicit PlayerSuperMoveState(PlayerControl* p) : PlayerState(StateID::SuperMoveStateID, p) {}
  const char* ClassName() const override { return "PlayerSuperMoveState"; }
  void LoadData() override;
  void EnterState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  float _runStateTime = 0;
  float _pushSpeed = 0;
  Vector2 _atkDirection;
  bool _isHitOP = false;
  SuperMoveData stateData;
};

// The beam move; the ultra move shares its flow with the differences below.
class PlayerUltimateMoveState : public PlayerState {
 public:
  // The id parameter exists for the derived ultra move, which registers under its own StateID
  // while reusing everything else here.
  explicit PlayerUltimateMoveState(PlayerControl* p, StateID id = StateID::UltimateMoveStateID)
      : PlayerState(id, p) {}
  const char* ClassName() const override { return "PlayerUltimateMoveState"; }
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  // BaseSkill::SendToOwner calls this directly, so it can run in the middle of the beam's own
  // Update. The message lives on the sender's stack: copy what is needed and keep no pointer to
  // it. Taking the beam back during the call is expected, as BeamWave checks whether it is still
  // active afterwards.
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  float _runStateTime = 0;
  // Plain pointers that keep nothing alive. Entries must not be used once their objects have gone
  // back to the pool.
  std::vector<GameObject*> prepareFxSpawn;
  std::vector<GameObject*> auraFxSpawn;
  bool isSpawnProjectile = false;
  int32_t spawnPrepareFxIndex = 0;
  int32_t spawnAuraFxIndex = 0;
  Vector3 atkDirection;
  bool hitUltimateMove = false;
  BaseSkill* superSkill = nullptr;

 protected:
  // The move's numbers, common to both records.
  struct Move {
    // Pointers into a data record, not copies, so a Move is good only while that record exists and
    // its lists are not replaced.
    const Projectile* projectile;
    const std::vector<ParticleEffect>* prepareFx;
    const std::vector<ParticleEffect>* auraFx;
    const std::string* anim;
    float endTime, chargeEnergyTime, pushSpeed, kiCost;
  };
  // Lets the shared flow work with either record: the ultra move overrides this, so code in this
  // class should take the common numbers from here and not straight from stateData.
  virtual Move data() const;
  virtual bool isUltra() const { return false; }
  // False for the beam move; the ultra move answers with rightProjectile from its own record.
  virtual bool ultraDataRight() const { return false; }
  void Fire();
  void DespawnAll(std::vector<GameObject*>& list);
  bool alerted_ = false;

 public:
  UltimateMoveData stateData;
};

// Overrides only the loading and the small queries. Entering, reloading, running and leaving are
// inherited, so a change to those in PlayerUltimateMoveState changes this move too.
class PlayerUltraMoveState final : public PlayerUltimateMoveState {
 public:
  explicit PlayerUltraMoveState(PlayerControl* p) : PlayerUltimateMoveState(p, StateID::UlTraMoveStateID) {}
  const char* ClassName() const override { return "PlayerUltraMoveState"; }
  void LoadData() override;

  UltraMoveData ultraData;

 protected:
  Move data() const override;
  bool isUltra() const override { return true; }
  bool ultraDataRight() const override { return ultraData.rightProjectile; }
};

}  // namespace ink
