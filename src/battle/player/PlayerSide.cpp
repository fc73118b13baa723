/*
 * Turns the controls sampled for the frame into state changes of the player's fighter. BeforeTick
 * takes the sample that the per-state hooks read, so it has to run ahead of them. A hook walks its
 * inputs as a chain in which the first match wins, and AfterTick reports which special moves are
 * locked. The beam hooks change shared things (the engine's time scale, the camera and the screen
 * highlight), which BeamEnded puts back.
 */
#include "battle/player/PlayerSide.h"

#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/player/PlayerControl.h"
#include "battle/skills/BaseSkill.h"
#include "platform/core/Engine.h"
#include "services/AnalyticsManager.h"

namespace ink {

namespace {
CameraFxHandle* Camera() { return CameraFxHandle::Exists() ? CameraFxHandle::I() : nullptr; }
bool Centred(const InputManager& i) { return i.moveX == 0 && i.moveY == 0; }
}  // namespace

const InputManager& PlayerSide::in() const { return *p_.inputCtr; }

void PlayerSide::BeforeTick() { p_.inputCtr->UpdateInput(); }

void PlayerSide::AfterTick() {
  // A state that does not exist counts as locked, so the null test has to come first.
  auto locked = [](auto& s) { return !s || !s->CanEnterState(); };
  const InputLocks now{locked(p_.ultraMoveState), locked(p_.ultimateMoveState), locked(p_.normalMoveState),
                       locked(p_.dashState)};
  // The first call is sent even when the locks equal the default values; later ones go out only on
  // a difference.
  if (locksSent_ && now == locks_) return;
  locks_ = now;
  locksSent_ = true;
  p_.events().InputLocksChanged(now);
}

void PlayerSide::Idle() { p_.ChangeState(p_.idleState.get()); }

bool PlayerSide::SpecialInput() {
  const InputManager& i = in();
  if (i.ki) {
    // A KI press is the frame's input whether or not there is KI for it.
    if (p_.normalMoveState->CanEnterState()) p_.ChangeState(p_.normalMoveState.get());
    return true;
  }
  // Unlike KI, a beam or ultra press that cannot be entered falls through, so an attack press in
  // the same frame still starts the combo.
  if (i.beam && p_.ultimateMoveState->CanEnterState()) {
    p_.ChangeState(p_.ultimateMoveState.get());
    return true;
  }
  if (i.ultra && p_.ultraMoveState->CanEnterState()) {
    p_.ChangeState(p_.ultraMoveState.get());
    return true;
  }
  if (i.attack) {
    p_.ChangeState(p_.atkComboState[0].get());
    return true;
  }
  return false;
}

void PlayerSide::Idle(IdleState&) {
  const InputManager& i = in();
  // SpecialInput has already dealt with the input, so its branch stays empty and only ends the
  // chain. Teleport is reached only with the stick centred.
  if (i.blockHold) p_.ChangeState(p_.blockState.get());
  else if (i.charge) p_.ChangeState(p_.chargeEnergyState.get());
  else if (SpecialInput()) {
  } else if (!Centred(i)) p_.ChangeState(p_.moveState.get());
  else if (i.teleport && p_.dashState->CanEnterState()) p_.ChangeState(p_.dashState.get());
}

void PlayerSide::MoveEntered(MoveState& s) { s._velocity = p_.moverVelocity(); }

Vector2 PlayerSide::MoveDirection(const MoveState&) const { return {in().moveX, in().moveY}; }

void PlayerSide::Move(MoveState&) {
  const InputManager& i = in();
  if (i.blockHold) p_.ChangeState(p_.blockState.get());
  else if (i.charge) p_.ChangeState(p_.chargeEnergyState.get());
  else if (SpecialInput()) {
  } else if (i.teleport) {
    // A teleport press that cannot be entered still uses up the frame, so even with the stick
    // centred the fighter does not return to idle yet.
    if (p_.dashState->CanEnterState()) p_.ChangeState(p_.dashState.get());
  } else if (Centred(i)) Idle();
}

void PlayerSide::Dash(DashState& s) {
  if (in().teleport && s.CanEnterState()) s.ResetDash();  // teleport again, in place
}

void PlayerSide::Block(BlockState&) {
  if (!in().blockHold) Idle();
}

void PlayerSide::ChargeEnergy(ChargeEnergyState& s) {
  const InputManager& i = in();
  // The counter answers to blockPress, not to the blockHold tested in idle and move. A beam press
  // that cannot be entered keeps the fighter charging for this frame.
  if (i.blockPress) p_.ChangeState(p_.counterState.get());
  else if (i.beam) {
    if (p_.ultimateMoveState->CanEnterState()) p_.ChangeState(p_.ultimateMoveState.get());
  } else if (i.ultra && p_.ultraMoveState->CanEnterState()) p_.ChangeState(p_.ultraMoveState.get());
  else if (i.attack) p_.ChangeState(p_.superMoveState.get());
  else if (BattleIsFighting() && !i.charge && s.waitTime < 0) Idle();
}

void PlayerSide::AtkCombo(AtkComboState& s) {
  const InputManager& i = in();
  // Steps before the last lead on only to the next step. If kComboSteps were 4, index 2 gives next
  // 3 and waits for attack, while index 3 gives 4 and opens the other moves.
  const int next = s.comboIndex() + 1;
  if (next < BaseCharacter::kComboSteps) {
    if (i.attack) p_.ChangeState(p_.atkComboState[static_cast<size_t>(next)].get());
    return;
  }
  if (i.blockHold) p_.ChangeState(p_.blockState.get());
  else if (i.charge) p_.ChangeState(p_.chargeEnergyState.get());
  else if (i.ki && p_.normalMoveState->CanEnterState()) p_.ChangeState(p_.normalMoveState.get());
  else if (i.beam && p_.ultimateMoveState->CanEnterState()) p_.ChangeState(p_.ultimateMoveState.get());
  else if (i.ultra && p_.ultraMoveState->CanEnterState()) p_.ChangeState(p_.ultraMoveState.get());
}

void PlayerSide::AtkComboEnded(AtkComboState&) {
  if (Centred(in())) Idle();
  else p_.ChangeState(p_.moveState.get());
}

void PlayerSide::SuperMoveEnded(SuperMoveState&) { Idle(); }

void PlayerSide::CounterMissed(CounterState&) {
  if (in().blockHold) p_.ChangeState(p_.blockState.get());
  else Idle();
}

void PlayerSide::CounterEnded(CounterState&) { Idle(); }
void PlayerSide::NormalMoveEnded(NormalMoveState&) { Idle(); }
void PlayerSide::EndTask() { Idle(); }

void PlayerSide::BeamClash(UltimateMoveState& s) {
  // Without a superSkill there is nothing to push, so such a tap is neither applied nor logged.
  if (!in().screenTab || !s.superSkill) return;
  s.superSkill->OwnerPushSpeed(s.data().pushSpeed);
  AnalyticsManager::instance().LogEvent("PUSH_BTN");
}

void PlayerSide::BeamStarted(UltimateMoveState&) {
  if (InGameManager* m = InGameManager::Find()) m->SetHightLightSkill(true);
  // Device vibration has no desktop service; the shakes and the overlay carry the moment.
}

void PlayerSide::BeamPrepareSpawned(UltimateMoveState& s) {
  p_.engine().time().timeScale = 0.3f;
  if (!s.isUltra())
    if (CameraFxHandle* cam = Camera()) cam->ShowP1(0);
}

void PlayerSide::BeamFired(UltimateMoveState& s) {
  p_.engine().time().timeScale = 1.0f;
  if (!s.isUltra())
    if (CameraFxHandle* cam = Camera()) cam->ResetShow();
}

void PlayerSide::BeamEnded(UltimateMoveState&) {
  // BeamFired also restores the clock, but the move can end before it fires; repeating it here
  // keeps the game from staying at 0.3.
  p_.engine().time().timeScale = 1.0f;
  if (CameraFxHandle* cam = Camera()) cam->ResetShow();
  if (InGameManager* m = InGameManager::Find()) m->SetHightLightSkill(false);
}

void PlayerSide::WinEntered() {
  if (!GameManager::Exists()) return;
  GameManager::I()->isWin = true;
  GameManager::I()->currentHP = p_.HP();
}

}  // namespace ink
