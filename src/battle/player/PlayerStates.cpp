/*
 * Runs the player's fighter as a set of states, from idle and movement through attacks and hit
 * reactions to death and victory. LoadData copies a state's tuning from the current power data,
 * EnterState resets its timers and pays its KI, ExcuseState moves the fighter and spawns effects,
 * and CheckNextState picks the successor from the clock and the controls. ReloadState brings news
 * to a state already running, such as a landed hit. The states share the fighter's KI, its
 * canBeDashAtk and canCounterAtk flags and the engine's time scale, so ExitState has to undo what
 * a state left switched on.
 */
#include "battle/player/PlayerStates.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleTrace.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/MapInfo.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/FighterMoveController2D.h"
#include "battle/fighter/GhostEffect.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/player/PlayerControl.h"
#include "battle/skills/BaseSkill.h"
#include "battle_ui/InGameGUI.h"
#include "data/ReloadStateParam.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AnalyticsManager.h"

namespace ink {

namespace {
bool BattleIsFighting() {
  InGameManager* m = InGameManager::Find();
  return m && m->isFighting;
}
bool InTutorial() { return GameManager::Exists() && GameManager::I()->isTutorialBattle; }
// The clamp keeps a long frame from overshooting the target: from 0 to 100, t = 0.25 gives 25 and
// t = 1.6 gives 100, not 160.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
CameraFxHandle* Camera() { return CameraFxHandle::Exists() ? CameraFxHandle::I() : nullptr; }
void SetTimeScale(PlayerControl* p, float s) { p->engine().time().timeScale = s; }
}  // namespace

// ---- shared

float PlayerState::dt() const { return _parent->engine().time().deltaTime; }
const InputManager& PlayerState::in() const { return *_parent->inputCtr; }
FighterMoveController2D* PlayerState::mv() const { return _parent->moveHandler; }

void PlayerState::Ghost(bool on) const {
  if (!_parent->ghostEffect) return;
  if (on) _parent->ghostEffect->RunGhostFx();
  else _parent->ghostEffect->StopGhostFx();
}

// Measures the gap between the body's bottom edge and the map's ground at this moment. With centre
// y 130, half height 100 and ground 20 the gap is 10, which counts as grounded if checkMapValue is
// above 10; a negative gap counts too. Without a mover or a map it falls back on the fighter's own
// isGround.
bool PlayerState::GroundedNow() const {
  FighterMoveController2D* m = mv();
  if (!m || !m->mapInfo) return _parent->isGround();
  return (m->BodyCenter().y - m->BodyHalfSize().y) - m->mapInfo->ground < FighterMoveController2D::checkMapValue;
}

// True means the input is used up and the caller must stop looking, even if no state was changed.
// Beam and ultra presses without enough KI do not count as used, so the attack test below them is
// still reached.
bool PlayerState::SpecialInput() const {
  const InputManager& i = in();
  PlayerControl* p = _parent;
  if (i.ki) {
    // A KI press is the frame's input whether or not there is KI for it.
    if (p->normalMoveState->CanEnterState()) p->ChangeState(p->normalMoveState.get());
    return true;
  }
  if (i.beam && p->ultimateMoveState->CanEnterState()) {
    p->ChangeState(p->ultimateMoveState.get());
    return true;
  }
  if (i.ultra && p->ultraMoveState->CanEnterState()) {
    p->ChangeState(p->ultraMoveState.get());
    return true;
  }
  if (i.attack) {
    p->ChangeState(p->atkComboState[0].get());
    return true;
  }
  return false;
}

// ---- idle

void PlayerIdleState::EnterState() { _parent->PlayAnimation("idle_3_1"); }

void PlayerIdleState::ExcuseState() { _parent->UpdateFacingEnemy(); }

void PlayerIdleState::CheckNextState() {
  const InputManager& i = in();
  PlayerControl* p = _parent;
  // The order is the priority: holding block beats charge, and both beat the special moves.
  // Teleport comes last, so it works from idle only while the stick is centred.
  if (i.blockHold) p->ChangeState(p->blockState.get());
  else if (i.charge) p->ChangeState(p->chargeEnergyState.get());
  else if (SpecialInput()) {
  } else if (i.moveX != 0 || i.moveY != 0) p->ChangeState(p->moveState.get());
  else if (i.teleport && p->dashState->CanEnterState()) p->ChangeState(p->dashState.get());
}

// ---- move

void PlayerMoveState::LoadData() {
  const CharacterInfo& d = _parent->currentPowerData();
  // The speeds are a copy for the present level and power data; a later change of either shows
  // only after LoadData runs again.
  moveSpeed = {d.getMoveSpeed_X(_parent->Level), d.getMoveSpeed_Y(_parent->Level)};
}

// Starting from the mover's velocity lets the first blend continue the motion already under way
// instead of jumping to a new speed.
void PlayerMoveState::EnterState() { _velocity = mv() ? mv()->velocity : Vector2{}; }

void PlayerMoveState::ExcuseState() {
  const InputManager& i = in();
  PlayerControl* p = _parent;
  // The share of the gap to the target speed closed this frame. With a frame of 0.02 s and a
  // factor of 5 it is 0.1, so a fighter at 0 aiming for 300 reaches 30.
  const float t = dt() * smoothedMovementFactor;
  _velocity.x = Lerp(_velocity.x, i.moveX * moveSpeed.x, t);
  const Vector2 toOp = p->GetOpDirection();
  // Pushing vertically towards the opponent raises the vertical target speed by 50: a moveSpeed.y
  // of 300 becomes 350. Moving away, or being level with the opponent, keeps it at 300.
  const bool towardOp = (toOp.y > 0 && i.moveY > 0) || (toOp.y < 0 && i.moveY < 0);
  _velocity.y = Lerp(_velocity.y, i.moveY * (moveSpeed.y + (towardOp ? 50.0f : 0.0f)), t);
  if (mv()) {
    mv()->move(_velocity * dt());
    // The mover has the last word on velocity, so the next blend starts from what it reports and
    // not from what was asked for.
    _velocity = mv()->velocity;
  }
  p->UpdateFacingEnemy();

  const bool ground = p->isGround();
  // A diagonal with equal parts counts as horizontal. With both axes at zero no branch plays
  // anything, and the current animation runs on until the state changes.
  if (std::abs(i.moveX) >= std::abs(i.moveY)) {
    const bool forward = (i.moveX > 0 && p->isFacingRight) || (i.moveX < 0 && !p->isFacingRight);
    if (i.moveX != 0 && forward) {
      p->PlayAnimation("Move_Forward");
      // Dust appears only when the timer has dropped below zero. Set to 0.1 and reduced by frames
      // of 0.03 it goes 0.07, 0.04, 0.01, -0.02, so the next puff comes four frames later.
      if (ground && timeSpamFX < 0) {
        // The dust is kicked back against the direction of travel.
        if (p->effectSpam) p->effectSpam->SpawnMoveFX(i.moveX < 0);
        timeSpamFX = 0.1f;
      }
    } else if (i.moveX != 0) {
      p->PlayAnimation("Move_Back");
      if (ground && timeSpamFX < 0) {
        if (p->effectSpam) p->effectSpam->SpawnSmokeFX();
        timeSpamFX = 0.2f;
      }
    }
  } else if (i.moveY > 0) {
    p->PlayAnimation("Move_Up");
  } else if (i.moveY < 0) {
    // Pressing down on the ground cannot lower the fighter any further, so the idle pose is shown
    // instead of the falling one.
    p->PlayAnimation(ground ? "idle_3_1" : "Move_Down");
  }
  if (mv() && mv()->becameGroundedThisFrame() && p->effectSpam) p->effectSpam->SpawnJumpFX();
  if (timeSpamFX >= 0) timeSpamFX -= dt();
}

void PlayerMoveState::CheckNextState() {
  const InputManager& i = in();
  PlayerControl* p = _parent;
  if (i.blockHold) p->ChangeState(p->blockState.get());
  else if (i.charge) p->ChangeState(p->chargeEnergyState.get());
  else if (SpecialInput()) {
  } else if (i.teleport) {
    // Teleport is tested before the centred stick, so a press without the KI for it delays the
    // return to idle by that frame.
    if (p->dashState->CanEnterState()) p->ChangeState(p->dashState.get());
  } else if (i.moveX == 0 && i.moveY == 0) p->ChangeState(p->idleState.get());
}

// ---- teleport-dash

void PlayerDashState::LoadData() { stateData = _parent->currentPowerData().dashStateData; }

// Having exactly the cost is enough: with 20 KI and a cost of 20 the dash starts and leaves 0.
bool PlayerDashState::CanEnterState() { return _parent->KI() >= stateData.kiCost; }

void PlayerDashState::EnterState() {
  _parent->PlayAnimation("Teleport");
  isAtk = false;
  _runStateTime = 0;
  _parent->PlaySound(SoundIndex::TELEPORT);
  // The cost is taken without a test here, so whoever enters the state has to ask CanEnterState
  // first.
  _parent->SetKI(_parent->KI() - stateData.kiCost);
}

void PlayerDashState::ExcuseState() {
  PlayerControl* p = _parent;
  // The jump happens once per dash, after the wait; isAtk blocks a second one. With no opponent
  // there is no jump, and the dash just runs to endTime.
  if (!isAtk && _runStateTime > stateData.waitTime && p->oppenent) {
    const Vector3 op = p->oppenent->transform()->position();
    const Vector2 offset = mv() ? mv()->CalDashPosition({op.x, op.y}) : Vector2{};
    // The target is the opponent's position plus the mover's offset, with the fighter's own depth
    // kept. For an opponent at y 10, an offset of -30 and ground at 0, y comes to -20 and is then
    // raised to 0.
    Vector3 to{op.x + offset.x, op.y + offset.y, p->transform()->position().z};
    // Our fighters stand on their feet: a point below the ground would sink the body into it.
    if (mv() && mv()->mapInfo) to.y = std::max(to.y, mv()->mapInfo->ground);
    p->transform()->SetPosition(to);
    p->UpdateFacingEnemy();
    const char* anim;
    // The longer axis of the offset picks the swing, with ties going to the vertical. An offset of
    // (40, -60) is vertical and below, giving Atk_Combo_1; (60, -40) is to the right, giving
    // Atk_Combo_5.
    if (std::abs(offset.x) <= std::abs(offset.y)) anim = offset.y > 0 ? "Atk_Combo_4" : "Atk_Combo_1";
    else anim = offset.x > 0 ? "Atk_Combo_5" : "Atk_Combo_1";
    p->PlayAnimation(anim);
    isAtk = true;
  }
  _runStateTime += dt();
}

void PlayerDashState::CheckNextState() {
  // The end test comes first, so a press after endTime goes to idle. An earlier press calls
  // EnterState directly, which pays again and clears isAtk so that another jump can follow.
  if (_runStateTime > stateData.endTime) _parent->ChangeState(_parent->idleState.get());
  else if (in().teleport && CanEnterState()) EnterState();  // teleport again, in place
}

// ---- block

void PlayerBlockState::EnterState() {
  _parent->PlaySound(SoundIndex::JUMP);
  _parent->PlayAnimation("Block");
}

void PlayerBlockState::CheckNextState() {
  if (!in().blockHold) _parent->ChangeState(_parent->idleState.get());
}

void PlayerBlockState::ReloadState(const ReloadStateParam*) { _parent->ForceFacingEnemy(); }

// ---- KI charge

void PlayerChargeEnergyState::EnterState() {
  isMaxKi = false;
  const CharacterInfo& data = _parent->currentPowerData();
  const float full = data.getMaxKI(_parent->Level);
  // Charging has three openings. Below full KI it builds up energy; at full KI on the top power
  // level it only idles; at full KI with a level still to gain it spends 50 KI and transforms.
  // With a maximum of 100, a transformation leaves 50.
  if (_parent->KI() < full) {
    _parent->PlayAnimation("buff_power_2_1_2");
    isActiveCharge = false;
    waitTime = data.chargeEnergyData.waitTime;
    log::Debug("{}: charging, KI {} of {}", _parent->name(), _parent->KI(), full);
  } else if (_parent->isMaxPowerLevel()) {
    isMaxKi = true;
    _parent->PlayAnimation("idle_3_1");
  } else {
    _parent->SetKI(_parent->KI() - 50);
    _parent->PowerUpLevel();
    if (_parent->effectSpam) {
      _parent->effectSpam->ShowAuraTranform(true);
      _parent->effectSpam->ActiveSuperAuraFX();
    }
    _parent->PlayAnimation("Tranform_1_1");
    _parent->PlaySound(SoundIndex::TRANSFORM);
    isActiveCharge = false;
    // The power data is read afresh because PowerUpLevel has just run, while the reference above
    // was taken before it.
    waitTime = _parent->currentPowerData().chargeEnergyData.tranformTime;
  }
}

void PlayerChargeEnergyState::ExcuseState() {
  Charge();
  _parent->UpdateFacingEnemy();
}

// Works in phases: a wait for the wind-up or transformation, one frame that switches on the
// charging aura, then KI gained until full. Once isMaxKi is set nothing more happens until the
// state is entered again.
void PlayerChargeEnergyState::Charge() {
  if (isMaxKi) return;
  if (!isActiveCharge) {
    if (waitTime < 0) {
      isActiveCharge = true;
      if (CameraFxHandle* cam = Camera()) cam->ShakeNormal();
      _parent->PlayAnimation("buff_power_2_1_2");
      if (_parent->effectSpam) {
        _parent->effectSpam->ShowAuraTranform(false);
        _parent->effectSpam->ShowAura(true, _parent->isGround());
      }
    }
    // Also runs in the frame that activates the charge, and the return puts off the first KI gain
    // to the next frame. CheckNextState reads the same timer, so letting go of charge cannot end
    // the state during the wait.
    waitTime -= dt();
    return;
  }
  const float full = _parent->currentPowerData().getMaxKI(_parent->Level);
  if (_parent->KI() >= full) {
    isMaxKi = true;
    if (_parent->effectSpam) _parent->effectSpam->ShowAura(false, false);
    _parent->PlayAnimation("idle_3_1");
  } else if (BattleIsFighting() || InTutorial()) {
    // The gain is a rate per second: a recoverySpd of 40 in a frame of 0.02 s adds 0.8 KI. Outside
    // a running fight it is given only in the tutorial.
    _parent->SetKI(_parent->KI() + _parent->currentPowerData().chargeEnergyData.recoverySpd * dt());
  }
}

void PlayerChargeEnergyState::CheckNextState() {
  const InputManager& i = in();
  PlayerControl* p = _parent;
  // The first match wins. A beam press without the KI for it still takes the frame and leaves the
  // fighter charging, while an ultra press without it lets attack be tested.
  if (i.blockPress) p->ChangeState(p->counterState.get());
  else if (i.beam) {
    if (p->ultimateMoveState->CanEnterState()) p->ChangeState(p->ultimateMoveState.get());
  } else if (i.ultra && p->ultraMoveState->CanEnterState()) p->ChangeState(p->ultraMoveState.get());
  else if (i.attack) p->ChangeState(p->superMoveState.get());
  else if (BattleIsFighting() && !i.charge && waitTime < 0) p->ChangeState(p->idleState.get());
}

// The state can be left in any phase, so both auras are switched off here whichever one was
// showing.
void PlayerChargeEnergyState::ExitState() {
  if (_parent->effectSpam) {
    _parent->effectSpam->ShowAuraTranform(false);
    _parent->effectSpam->ShowAura(false, false);
  }
}

// ---- melee combo

void PlayerAtkComboState::LoadData() {
  // The size test guards the index, since the stat asset may list fewer steps than the combo has.
  // A missing step is logged and stateData is left as it was.
  const auto& atk = _parent->currentPowerData().atkData;
  if (static_cast<size_t>(_comboIndex) < atk.size()) stateData = atk[static_cast<size_t>(_comboIndex)];
  else log::Error("{}: the stat asset has no atkData entry for combo step {}", _parent->name(), _comboIndex);
}

void PlayerAtkComboState::EnterState() {
  _runStateTime = 0;
  _atkSpeed = stateData.spdMax;
  // The direction is fixed on entry, so the lunge keeps its line even if the opponent moves away
  // during the swing.
  _atkDirection = _parent->GetAtkDirection();
  _isHitOP = _isHitBlock = false;
  _parent->PlayAnimation(stateData.AnimForStep(_comboIndex));
  _parent->UpdateFacingEnemy();
  Ghost(true);
  _parent->PlaySound(stateData.atkSound);
}

void PlayerAtkComboState::ReloadState(const ReloadStateParam* reloadData) {
  // Only the melee report is of interest; the cast gives null for a null pointer or another kind
  // of parameter, and the flags then stay as they are.
  if (auto* r = dynamic_cast<const AtkReloadParam*>(reloadData)) {
    _isHitOP = r->isHitOP;
    _isHitBlock = r->isHitBlock;
  }
}

void PlayerAtkComboState::ExcuseState() {
  // The lunge ends at the first contact, whether it hit or was blocked, so that the fighter does
  // not push on through the opponent.
  if (!_isHitOP && !_isHitBlock && _runStateTime < stateData.moveTime) {
    if (mv()) mv()->moveATK(_atkDirection * _atkSpeed * dt());
    // Here friction takes a fixed amount per second: from 600 with friction 1000, a frame of 0.02
    // s leaves 580. The floor at zero keeps the lunge from turning backwards.
    _atkSpeed = _atkSpeed > 0 ? std::max(0.0f, _atkSpeed - stateData.friction * dt()) : 0.0f;
  } else {
    Ghost(false);
  }
  _runStateTime += dt();
}

void PlayerAtkComboState::CheckNextState() {
  const InputManager& i = in();
  PlayerControl* p = _parent;
  if (_runStateTime > stateData.endTime) {
    if (i.moveX == 0 && i.moveY == 0) p->ChangeState(p->idleState.get());
    else p->ChangeState(p->moveState.get());
    return;
  }
  // Input is looked at only between changeTime and endTime. With 0.2 and 0.5, an attack press at
  // 0.3 leads to the next step, while one at 0.1 does nothing.
  if (_runStateTime <= stateData.changeTime) return;
  // Steps 0 to 2 can only chain into the next step, which keeps the index below within the array.
  // Step 3 is the last and may be cut short by block, charge or a special move.
  if (_comboIndex < 3) {
    if (i.attack) p->ChangeState(p->atkComboState[static_cast<size_t>(_comboIndex + 1)].get());
    return;
  }
  if (i.blockHold) p->ChangeState(p->blockState.get());
  else if (i.charge) p->ChangeState(p->chargeEnergyState.get());
  else if (i.ki && p->normalMoveState->CanEnterState()) p->ChangeState(p->normalMoveState.get());
  else if (i.beam && p->ultimateMoveState->CanEnterState()) p->ChangeState(p->ultimateMoveState.get());
  else if (i.ultra && p->ultraMoveState->CanEnterState()) p->ChangeState(p->ultraMoveState.get());
}

void PlayerAtkComboState::ExitState() {
  // A landed step earns 5 KI, paid once on leaving; a blocked or missed one earns nothing, nor
  // does a hit when KI is already full.
  if (_isHitOP && _parent->KI() < _parent->currentPowerData().getMaxKI(_parent->Level))
    _parent->SetKI(_parent->KI() + 5);
  Ghost(false);
}

// ---- light hit reaction

void PlayerHitNormalState::EnterState() {
  _parent->ForceFacingEnemy();
  // Any other hit direction leaves the current animation running.
  if (hitData.hitDirection == HitDirection::Vertical) _parent->PlayAnimation("Hit_Normal_0");
  else if (hitData.hitDirection == HitDirection::Horizontal) _parent->PlayAnimation("Hit_Normal_1");
  hitDirection = _parent->GetOpDirection() * -1.0f;
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
}

// Another hit during the reaction starts it over, so the stun is counted from the latest hit and
// not added to the earlier one.
void PlayerHitNormalState::ReloadState(const ReloadStateParam*) { EnterState(); }

void PlayerHitNormalState::ExcuseState() {
  if (_runStateTime < hitData.moveTime) {
    if (mv()) mv()->move(hitDirection * _hitSpeed * dt());
    // Friction here takes a share of the present speed, so the push fades quickly at first and
    // then more gently. From 500 with friction 4, a frame of 0.02 s takes 40 and leaves 460.
    _hitSpeed = _hitSpeed > 0 ? std::max(0.0f, _hitSpeed - hitData.friction * _hitSpeed * dt()) : 0.0f;
  }
  _runStateTime += dt();
}

void PlayerHitNormalState::CheckNextState() {
  if (_runStateTime > hitData.stunTime) _parent->ChangeState(_parent->idleState.get());
}

// ---- hard hit reaction (knock-back)

void PlayerHitHardState::EnterState() {
  // Raised for the flight and lowered on touching the ground; ExitState lowers it as well, for a
  // knock-back that ends in the air.
  _parent->canBeDashAtk = true;
  _parent->ForceFacingEnemy();
  _parent->PlayAnimation("Hit_Normal_1");
  Ghost(true);
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
  hitDirection = _parent->GetOpDirection() * -1.0f;
}

void PlayerHitHardState::ReloadState(const ReloadStateParam*) {
  _parent->ForceFacingEnemy();
  Ghost(true);
  _parent->PlayAnimation("Hit_Normal_1");
  _parent->UpdateFacingEnemy();
  hitDirection = _parent->GetOpDirection() * -1.0f;
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
}

void PlayerHitHardState::ExcuseState() {
  PlayerControl* p = _parent;
  if (_runStateTime >= hitData.moveTime) {
    Ghost(false);
  } else if (mv()) {
    const auto& c = mv()->collisionState;
    // Bounce: only a direction still pointing into the edge turns, so a fighter
    // resting against a wall does not flip back and forth.
    if ((c.left && hitDirection.x < 0) || (c.right && hitDirection.x > 0)) hitDirection.x = -hitDirection.x;
    if (c.above && hitDirection.y > 0) hitDirection.y = -hitDirection.y;
    // Landing stops the sideways flight and switches to the lying pose, but the clock runs on: the
    // fighter gets up only after stunTime.
    if (c.becameGroundedThisFrame) {
      hitDirection.x = 0;
      p->PlayAnimation("Hit_die");
      p->UpdateFacingEnemy();
      p->canBeDashAtk = false;
      p->PlaySound(SoundIndex::GROUND_SMASH);
    }
    mv()->move(hitDirection * _hitSpeed * dt());
    _hitSpeed = _hitSpeed > 0 ? std::max(0.0f, _hitSpeed - hitData.friction * _hitSpeed * dt()) : 0.0f;
  }
  _runStateTime += dt();
}

void PlayerHitHardState::CheckNextState() {
  if (_runStateTime > hitData.stunTime) _parent->ChangeState(_parent->idleState.get());
}

void PlayerHitHardState::ExitState() {
  _parent->canBeDashAtk = false;
  Ghost(false);
}

// ---- dead

void PlayerDeadState::EnterState() {
  // A fighter already on the ground skips the fall and goes straight to the landing.
  if (GroundedNow()) {
    Landed();
    return;
  }
  Ghost(true);
  _parent->PlayAnimation("Hit_die");
  _velocity = {_parent->isFacingRight ? -500.0f : 500.0f, 0.0f};
}

void PlayerDeadState::ExcuseState() {
  // Once down, nothing more is simulated, which keeps Landed from being called again every frame.
  if (GroundedNow()) return;
  _velocity.y -= gravity * dt();
  // Only a drift to the right slows down; any other drift stops at once.
  if (_velocity.x > 0) _velocity.x = std::max(0.0f, _velocity.x - friction * dt());
  else _velocity.x = 0;
  if (mv()) {
    mv()->move(_velocity * dt());
    _velocity = mv()->velocity;
  }
  // The position is tested again after the move, so that the landing is shown in the frame in
  // which it happens.
  if (GroundedNow()) {
    Ghost(false);
    Landed();
  }
}

void PlayerDeadState::Landed() {
  _parent->PlayAnimation("Hit_die");
  _parent->UpdateFacingEnemy();
  _parent->PlaySound(SoundIndex::GROUND_SMASH);
  // Both ways of dying come through here, so the GUI is told only when the body is on the ground.
  if (InGameGUI::Exists()) InGameGUI::I()->startShowDeadOne = true;
}

// ---- win

void PlayerWinState::EnterState() {
  if (GameManager::Exists()) {
    GameManager::I()->isWin = true;
    GameManager::I()->currentHP = _parent->HP();
  }
  _parent->StopFacingEnemy();
  _velocity = {};
  // A win in the air shows the fall first; ExcuseState switches to the victory pose on touchdown.
  _parent->PlayAnimation(GroundedNow() ? "Tranform_2_2" : "Move_Down");
}

void PlayerWinState::ExcuseState() {
  if (GroundedNow()) return;
  // Only gravity is added to a velocity that started at zero, so a fighter who wins in the air
  // gets no sideways push from here.
  _velocity.y -= gravity * dt();
  if (mv()) {
    mv()->move(_velocity * dt());
    _velocity = mv()->velocity;
  }
  if (GroundedNow()) _parent->PlayAnimation("Tranform_2_2");
}

// ---- counter

void PlayerCounterState::LoadData() {
  stateData = _parent->currentPowerData().counterStateData;
  for (const auto& p : stateData.particleFx) _parent->RegisterFx(p.prefab, 1);
  for (const auto& p : stateData.projectile) _parent->RegisterFx(p.prefab, 1);
}

void PlayerCounterState::EnterState() {
  // Opens the counter window. The state first lunges with counterActive false; ReloadState turns
  // it into the actual counter, and without that it runs out at endTime.
  _parent->canCounterAtk = true;
  _parent->PlayAnimation("Counter_prepare");
  Ghost(true);
  _parent->PlaySound(SoundIndex::COUNTER);
  _runStateTime = 0;
  counterActive = false;
  spawnProjectileIndex = spawnFXIndex = 0;
  _counterSpeed = stateData.spd;
  _counterDirection = _parent->GetAtkDirection();
}

void PlayerCounterState::ReloadState(const ReloadStateParam*) {
  // The clock starts again, so the spawn times and counterTime are measured from the moment the
  // counter succeeds and not from the start of the stance.
  _runStateTime = 0;
  counterActive = true;
  _parent->PlayAnimation("Push");
  Ghost(false);
  _parent->ForceFacingEnemy();
}

void PlayerCounterState::ExcuseState() {
  PlayerControl* p = _parent;
  if (!counterActive) {
    if (_runStateTime < stateData.moveTime) {
      if (mv()) mv()->moveATK(_counterDirection * _counterSpeed * dt());
      _counterSpeed *= stateData.friction;
    } else {
      Ghost(false);
    }
  } else {
    auto spawn = [p](const TimedSpawn& e, bool skill) {
      GameObject* go = p->SpawnFx(e.prefab, p->CalculatorSpawnPosition(e.offset), p->GetAtkDirection());
      // Plain effects need no more than spawning. A projectile also has to be started with its
      // owner, provided the spawn gave an object and it carries a BaseSkill.
      if (!skill || !go) return;
      if (auto* s = go->GetComponent<BaseSkill>()) s->StartSkill(p);  // the skill traces itself
    };
    // The indices are members, so progress through the lists lasts between frames; EnterState sets
    // them back to the first entry.
    RunSpawnList(stateData.projectile, spawnProjectileIndex, _runStateTime,
                 [&](const Projectile& e) { spawn(e, true); });
    RunSpawnList(stateData.particleFx, spawnFXIndex, _runStateTime,
                 [&](const ParticleEffect& e) { spawn(e, false); });
  }
  _runStateTime += dt();
}

void PlayerCounterState::CheckNextState() {
  PlayerControl* p = _parent;
  // A missed counter passes into block if the button is still held. The cast is needed because the
  // two states have different pointer types and the conditional needs a common one.
  if (!counterActive && _runStateTime > stateData.endTime)
    p->ChangeState(in().blockHold ? static_cast<BasicState*>(p->blockState.get()) : p->idleState.get());
  else if (counterActive && _runStateTime > stateData.counterTime) p->ChangeState(p->idleState.get());
}

void PlayerCounterState::ExitState() {
  // Cleared on every way out, so the window does not stay open after a counter that was
  // interrupted.
  _parent->canCounterAtk = false;
  Ghost(false);
}

// ---- KI blast

void PlayerNormalMoveState::LoadData() {
  stateData = _parent->currentPowerData().normalMoveData;
  _parent->RegisterFx(stateData.projectile.prefab, 5);
  _parent->RegisterFx(stateData.particleFx.prefab, 3);
}

bool PlayerNormalMoveState::CanEnterState() { return _parent->KI() >= stateData.kiCost; }

void PlayerNormalMoveState::EnterState() {
  // The cost is taken at the start, before anything is spawned, so a blast interrupted early is
  // still paid for.
  _parent->SetKI(_parent->KI() - stateData.kiCost);
  _parent->ForceFacingEnemy();
  _parent->PlaySound(SoundIndex::NORMAL_SKILL);
  _parent->PlayAnimation(isLeftHand ? stateData.anim0 : stateData.anim1);
  _runStateTime = 0;
  isSpawnParticle = isSpawnProjectile = false;
}

void PlayerNormalMoveState::ExcuseState() {
  PlayerControl* p = _parent;
  // The clock advances before the spawn tests, so even a timeCreate of 0 is passed in the first
  // frame that has any length.
  _runStateTime += dt();
  if (!isSpawnParticle && _runStateTime > stateData.particleFx.timeCreate) {
    isSpawnParticle = true;
    p->SpawnFx(stateData.particleFx.prefab, p->CalculatorSpawnPosition(stateData.particleFx.offset),
               p->GetOpDirection());
  }
  // The flag lets one blast leave per use, although the time condition stays true until the state
  // ends.
  if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
    isSpawnProjectile = true;
    GameObject* go = p->SpawnFx(stateData.projectile.prefab, p->CalculatorSpawnPosition(stateData.projectile.offset),
                                p->GetOpDirection());
    if (auto* s = go ? go->GetComponent<BaseSkill>() : nullptr) s->StartSkill(p);  // the skill traces itself
  }
}

void PlayerNormalMoveState::CheckNextState() {
  if (_runStateTime > stateData.endTime) _parent->ChangeState(_parent->idleState.get());
}

// Flipping on exit makes successive blasts alternate between the two animations, even when one was
// cut short.
void PlayerNormalMoveState::ExitState() { isLeftHand = !isLeftHand; }

// ---- strong dash attack

void PlayerSuperMoveState::LoadData() { stateData = _parent->currentPowerData().superMoveData; }

void PlayerSuperMoveState::EnterState() {
  _runStateTime = 0;
  _pushSpeed = stateData.spdMax;
  _atkDirection = _parent->GetAtkDirection();
  _isHitOP = false;
  _parent->PlayAnimation("Atk_Strong_Dash");
  Ghost(true);
  _parent->PlaySound(stateData.pushSound);
  if (CameraFxHandle* cam = Camera()) cam->ShakeShort();
}

void PlayerSuperMoveState::ReloadState(const ReloadStateParam*) {
  // Called when the dash connects. Restarting the clock gives the strike its full length: with a
  // hit at 0.3 s and an endAtkTime of 0.5, the state ends just after 0.8 s.
  _runStateTime = 0;
  _isHitOP = true;
  Ghost(false);
  _parent->PlayAnimation("Atk_Strong_1");
  _parent->PlaySound(stateData.atkSound);
}

void PlayerSuperMoveState::ExcuseState() {
  if (!_isHitOP && _runStateTime < stateData.moveTime) {
    if (mv()) mv()->moveATK(_atkDirection * _pushSpeed * dt());
    // Slows by a share of the present speed, as in the hit reactions: from 1000 with friction 5, a
    // frame of 0.02 s leaves 900.
    _pushSpeed = _pushSpeed > 0 ? std::max(0.0f, _pushSpeed - stateData.friction * _pushSpeed * dt()) : 0.0f;
  } else {
    Ghost(false);
  }
  _runStateTime += dt();
}

void PlayerSuperMoveState::CheckNextState() {
  // A dash that connected and one that missed have separate limits, since the first is timed from
  // the hit and the second from the start.
  if ((_isHitOP && _runStateTime > stateData.endAtkTime) || (!_isHitOP && _runStateTime > stateData.endMoveTime))
    _parent->ChangeState(_parent->idleState.get());
}

void PlayerSuperMoveState::ExitState() { Ghost(false); }

// ---- beam and ultra move

void PlayerUltimateMoveState::LoadData() {
  stateData = _parent->currentPowerData().ultimateMoveData;
  for (const auto& p : stateData.prepareFx) _parent->RegisterFx(p.prefab, 1);
  for (const auto& p : stateData.auraFx) _parent->RegisterFx(p.prefab, 1);
  _parent->RegisterFx(stateData.projectile.prefab, 1);
}

void PlayerUltraMoveState::LoadData() {
  ultraData = _parent->currentPowerData().ultraMoveData;
  for (const auto& p : ultraData.prepareFx) _parent->RegisterFx(p.prefab, 1);
  for (const auto& p : ultraData.auraFx) _parent->RegisterFx(p.prefab, 1);
  _parent->RegisterFx(ultraData.projectile.prefab, 1);
}

PlayerUltimateMoveState::Move PlayerUltimateMoveState::data() const {
  const UltimateMoveData& d = stateData;
  // Move holds pointers into stateData and copies only the numbers, so it is meant for use within
  // a call; ask for it again after LoadData.
  return {&d.projectile, &d.prepareFx, &d.auraFx, &d.anim, d.endTime, d.chargeEnergyTime, d.pushSpeed, d.kiCost};
}

PlayerUltimateMoveState::Move PlayerUltraMoveState::data() const {
  const UltraMoveData& d = ultraData;
  return {&d.projectile, &d.prepareFx, &d.auraFx, &d.anim, d.endTime, d.chargeEnergyTime, d.pushSpeed, d.kiCost};
}

bool PlayerUltimateMoveState::CanEnterState() { return _parent->KI() >= data().kiCost; }

void PlayerUltimateMoveState::EnterState() {
  const Move d = data();
  _parent->ForceFacingEnemy();
  _parent->SetKI(_parent->KI() - d.kiCost);
  _parent->PlaySound(SoundIndex::FINAL_SKILL_CHARGE);
  _parent->PlayAnimation(*d.anim);
  const Vector2 op = _parent->GetOpDirection();
  // The direction is kept from the start of the move, so a beam does not follow an opponent who
  // moves during the charge.
  atkDirection = {op.x, op.y, 0};
  _runStateTime = 0;
  isSpawnProjectile = hitUltimateMove = false;
  spawnPrepareFxIndex = spawnAuraFxIndex = 0;
  alerted_ = false;
  // Forgets the projectile of an earlier use; until Fire sets a new one, taps have nothing to
  // push.
  superSkill = nullptr;
  if (InGameManager* m = InGameManager::Find()) m->SetHightLightSkill(true);
  // Device vibration has no desktop service; the shakes and the overlay carry the moment.
}

void PlayerUltimateMoveState::ExcuseState() {
  PlayerControl* p = _parent;
  const Move d = data();
  // The fighter is open to a dash attack during the charge only. The opponent is alerted once, in
  // the first frame.
  if (_runStateTime < d.chargeEnergyTime) {
    p->canBeDashAtk = true;
    if (!alerted_ && p->oppenent) p->oppenent->AlertUltimateMove();
    alerted_ = true;
  } else {
    p->canBeDashAtk = false;
  }
  const Vector2 right{atkDirection.x, atkDirection.y};
  RunSpawnList(*d.prepareFx, spawnPrepareFxIndex, _runStateTime, [&](const ParticleEffect& e) {
    // Each prepare effect slows the clock again. Fire returns it to normal, and ExitState does so
    // if the move is broken off before the shot.
    SetTimeScale(p, 0.3f);
    if (!isUltra())
      if (CameraFxHandle* cam = Camera()) cam->ShowP1(0);
    GameObject* go = p->SpawnFx(e.prefab, p->CalculatorSpawnPosition(e.offset), right);
    // Effects that remove themselves are not recorded; the others are kept so that they can be
    // despawned later.
    if (go && !e.isAutoDestroy) prepareFxSpawn.push_back(go);
  });
  RunSpawnList(*d.auraFx, spawnAuraFxIndex, _runStateTime, [&](const ParticleEffect& e) {
    GameObject* go = p->SpawnFx(e.prefab, p->CalculatorSpawnPosition(e.offset), right);
    if (go && !e.isAutoDestroy) auraFxSpawn.push_back(go);
  });
  if (!isSpawnProjectile && _runStateTime > d.projectile->timeCreate) {
    isSpawnProjectile = true;
    Fire();
  }
  // Taps count only once ReloadState has reported a clash, and each one pushes the beam by
  // pushSpeed.
  if (hitUltimateMove && in().screenTab && superSkill) {
    superSkill->OwnerPushSpeed(d.pushSpeed);
    AnalyticsManager::instance().LogEvent("PUSH_BTN");
  }
  _runStateTime += dt();
}

void PlayerUltimateMoveState::Fire() {
  PlayerControl* p = _parent;
  const Move d = data();
  // The flash puts the fighter flashDelta away from the opponent, on the side he already stood on.
  // With the opponent at x 100 and the fighter at x 400 on the same height, a delta of 80 lands
  // him at x 180. It comes before the spawn point is worked out.
  if (!isUltra() && stateData.flash && p->oppenent) {
    const Vector3 op = p->oppenent->transform()->position();
    const Vector2 away = Vector2(p->transform()->position() - op).Normalized();
    p->transform()->SetPosition({op.x + away.x * stateData.flashDelta, op.y + away.y * stateData.flashDelta,
                                 p->transform()->position().z});
  }
  SetTimeScale(p, 1.0f);
  if (!isUltra())
    if (CameraFxHandle* cam = Camera()) cam->ResetShow();
  p->PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
  const Vector3 at = p->CalculatorSpawnPosition(d.projectile->offset);
  Vector2 right{atkDirection.x, atkDirection.y};
  if (isUltra()) {
    // A beam keeps the direction set on entry. An ultra aims anew from its spawn point at the
    // opponent's present position if ultraDataRight() holds, and otherwise gets a zero direction.
    right = {};
    if (ultraDataRight() && p->oppenent) right = Vector2(p->oppenent->transform()->position() - at).Normalized();
  }
  if (GameObject* go = p->SpawnFx(d.projectile->prefab, at, right)) {
    superSkill = go->GetComponent<BaseSkill>();
    if (superSkill) superSkill->StartSkill(p);
    // Goes into the aura list, not the prepare list, because the latter is emptied just below and
    // would take the new projectile with it.
    if (!d.projectile->isAutoDestroy) auraFxSpawn.push_back(go);
  }
  DespawnAll(prepareFxSpawn);
  if (CameraFxHandle* cam = Camera()) cam->ShakeShort();
}

void PlayerUltimateMoveState::ReloadState(const ReloadStateParam* reloadData) {
  // Carries the outcome of the clash, with a loss tested before an end and an end before a hit.
  // Parameters of another type are ignored.
  auto* r = dynamic_cast<const SuperSkillReloadParam*>(reloadData);
  if (!r) return;
  PlayerControl* p = _parent;
  auto pushButton = [](bool show) {
    if (InGameGUI::Exists()) InGameGUI::I()->ShowPushButton(show && !GameManager::I()->isTutorialBattle);
  };
  if (r->isLosehitFight) {
    pushButton(false);
    const HitData* hit = p->GetHitData(isUltra() ? HitDataIndexName::ULTRA_MOVE : HitDataIndexName::ULTIMATE_MOVE_LOSE);
    if (hit) p->OnGetHit(*hit, Vector3{});
    else log::Error("{}: no loss hit for a lost clash in the stat asset", p->name());
  } else if (r->isEndSkill) {
    p->ChangeState(p->idleState.get());
  } else if (r->isHitSuperSkill) {
    // From here the time limit in CheckNextState no longer applies; the clash lasts until another
    // report or a hit ends the state.
    hitUltimateMove = true;
    pushButton(true);
  }
}

void PlayerUltimateMoveState::CheckNextState() {
  if (!hitUltimateMove && _runStateTime > data().endTime) _parent->ChangeState(_parent->idleState.get());
}

void PlayerUltimateMoveState::DespawnAll(std::vector<GameObject*>& list) {
  for (GameObject* go : list) _parent->DespawnFx(go);
  // Emptying the list makes a second call harmless: ExitState goes through the prepare list again
  // after Fire has cleared it.
  list.clear();
}

// Restores clock, camera, highlight and flag whether or not the shot was fired, so an interrupted
// move leaves no slow motion behind. The superSkill pointer is dropped last, as its object may
// just have been despawned with the aura list.
void PlayerUltimateMoveState::ExitState() {
  if (hitUltimateMove && InGameGUI::Exists()) InGameGUI::I()->ShowPushButton(false);
  SetTimeScale(_parent, 1.0f);
  if (CameraFxHandle* cam = Camera()) cam->ResetShow();
  if (InGameManager* m = InGameManager::Find()) m->SetHightLightSkill(false);
  _parent->canBeDashAtk = false;
  DespawnAll(auraFxSpawn);
  DespawnAll(prepareFxSpawn);
  superSkill = nullptr;
}

}  // namespace ink
