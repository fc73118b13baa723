#include "battle/player/PlayerStates.h"

#include "battle/camera/CameraFxHandle.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/player/PlayerControl.h"
#include "battle_ui/InGameGUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink {

namespace {
bool BattleIsFighting() {
  InGameManager* m = InGameManager::Find();
  return m && m->isFighting;
}
bool InTutorial() { return GameManager::Exists() && GameManager::I()->isTutorialBattle; }
}  // namespace

// ---- idle

void PlayerIdleState::EnterState() { _parent->PlayAnimation("idle_3_1"); }

void PlayerIdleState::ExcuseState() { _parent->UpdateFacingEnemy(); }

void PlayerIdleState::CheckNextState() {
  const InputManager& in = *_parent->inputCtr;
  if (in.blockHold) _parent->ChangeState(_parent->blockState.get());
  else if (in.charge) _parent->ChangeState(_parent->chargeEnergyState.get());
}

// ---- KI charge

void PlayerChargeEnergyState::EnterState() {
  isMaxKi = false;
  const CharacterInfo& data = _parent->currentPowerData();
  const float full = data.getMaxKI(_parent->Level);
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
    waitTime = _parent->currentPowerData().chargeEnergyData.tranformTime;
  }
}

void PlayerChargeEnergyState::ExcuseState() {
  Charge();
  _parent->UpdateFacingEnemy();
}

void PlayerChargeEnergyState::Charge() {
  if (isMaxKi) return;
  if (!isActiveCharge) {
    if (waitTime < 0) {
      isActiveCharge = true;
      if (CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeNormal();
      _parent->PlayAnimation("buff_power_2_1_2");
      if (_parent->effectSpam) {
        _parent->effectSpam->ShowAuraTranform(false);
        _parent->effectSpam->ShowAura(true, _parent->isGround());
      }
    }
    waitTime -= _parent->engine().time().deltaTime;
    return;
  }
  if (_parent->KI() >= _parent->maxKI) {
    isMaxKi = true;
    if (_parent->effectSpam) _parent->effectSpam->ShowAura(false, false);
    _parent->PlayAnimation("idle_3_1");
  } else if (BattleIsFighting() || InTutorial()) {
    _parent->SetKI(_parent->KI() + _parent->currentPowerData().chargeEnergyData.recoverySpd *
                                       _parent->engine().time().deltaTime);
  }
}

void PlayerChargeEnergyState::CheckNextState() {
  const InputManager& in = *_parent->inputCtr;
  if (in.blockPress) _parent->ChangeState(_parent->counterState.get());
  else if (in.beam) { if (_parent->ultimateMoveState->CanEnterState()) _parent->ChangeState(_parent->ultimateMoveState.get()); }
  else if (in.ultra && _parent->ultraMoveState->CanEnterState()) _parent->ChangeState(_parent->ultraMoveState.get());
  else if (in.attack) _parent->ChangeState(_parent->superMoveState.get());
  else if (BattleIsFighting() && !in.charge && waitTime < 0) _parent->ChangeState(_parent->idleState.get());
}

void PlayerChargeEnergyState::ExitState() {
  if (_parent->effectSpam) {
    _parent->effectSpam->ShowAuraTranform(false);
    _parent->effectSpam->ShowAura(false, false);
  }
}

// ---- dead and win

void PlayerDeadState::EnterState() {
  _parent->PlayAnimation("Hit_die");
  _parent->UpdateFacingEnemy();
  _parent->PlaySound(SoundIndex::GROUND_SMASH);
  // Falling from the air comes with movement; a fighter on the ground has landed.
  if (InGameGUI::Exists()) InGameGUI::I()->startShowDeadOne = true;
}

void PlayerWinState::EnterState() {
  if (GameManager::Exists()) {
    GameManager::I()->isWin = true;
    GameManager::I()->currentHP = _parent->HP();
  }
  _parent->StopFacingEnemy();
  _parent->PlayAnimation(_parent->isGround() ? "Tranform_2_2" : "Move_Down");
}

}  // namespace ink
