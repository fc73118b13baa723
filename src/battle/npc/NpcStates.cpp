#include "battle/npc/NpcStates.h"

#include "battle/camera/CameraFxHandle.h"
#include "battle/GameManager.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/npc/AIControl.h"
#include "battle/npc/NpcControl.h"
#include "battle_ui/InGameGUI.h"
#include "platform/core/Engine.h"

namespace ink {

void NPCIdleState::EnterState() { _parent->PlayAnimation("idle_3_1"); }

void NPCIdleState::ExcuseState() { _parent->UpdateFacingEnemy(); }

void NPCIdleState::CheckNextState() {
  if (_parent->aiControl) _parent->aiControl->IdleStateThinking();
}

void NPCChargeEnergyState::EnterState() {
  isMaxKi = false;
  if (_parent->KI() < _parent->getMaxKI_NPC()) {
    _parent->PlayAnimation("buff_power_2_1_2");
    isActiveCharge = false;
    waitTime = _parent->currentPowerData().chargeEnergyData.waitTime;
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

void NPCChargeEnergyState::ExcuseState() {
  const float dt = _parent->engine().time().deltaTime;
  if (!isMaxKi) {
    if (!isActiveCharge) {
      waitTime -= dt;
      if (waitTime < 0) {
        isActiveCharge = true;
        if (CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeNormal();
        _parent->PlayAnimation("buff_power_2_1_2");
        if (_parent->effectSpam) {
          _parent->effectSpam->ShowAuraTranform(false);
          _parent->effectSpam->ShowAura(true, _parent->isGround());
        }
      }
    } else if (_parent->KI() >= _parent->getMaxKI_NPC()) {
      isMaxKi = true;
      if (_parent->effectSpam) _parent->effectSpam->ShowAura(false, false);
      _parent->PlayAnimation("idle_3_1");
    } else {
      _parent->SetKI(_parent->KI() + dt * _parent->currentPowerData().chargeEnergyData.recoverySpd);
    }
  }
  _parent->UpdateFacingEnemy();
}

void NPCChargeEnergyState::CheckNextState() {
  if (_parent->aiControl) _parent->aiControl->ChargeEnergyStateThinking(isMaxKi);
}

void NPCChargeEnergyState::ExitState() {
  if (_parent->effectSpam) {
    _parent->effectSpam->ShowAuraTranform(false);
    _parent->effectSpam->ShowAura(false, false);
  }
}

void NPCDeadState::EnterState() {
  _parent->PlayAnimation("Hit_die");
  _parent->UpdateFacingEnemy();
  _parent->PlaySound(SoundIndex::GROUND_SMASH);
  if (InGameGUI::Exists()) InGameGUI::I()->startShowDeadOne = true;
}

void NPCWinState::EnterState() {
  if (GameManager::Exists()) GameManager::I()->isWin = false;
  _parent->StopFacingEnemy();
  _parent->PlayAnimation(_parent->isGround() ? "Tranform_2_2" : "Move_Down");
}

}  // namespace ink
