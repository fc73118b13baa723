/*
 * Picks a course on entry from KI and power level, then drives it with two flags and a timer. When
 * waitTime runs out, Activate shows the aura and KI rises until full, where isMaxKi stops the
 * work. A transformation uses the same timer, so it passes into normal charging when its wait
 * ends.
 */
#include "battle/states/ChargeEnergyState.h"

#include "battle/BaseCharacter.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/FighterSide.h"
#include "platform/core/Log.h"

namespace ink {

void ChargeEnergyState::EnterState() {
  BaseCharacter* p = _parent;
  isMaxKi = false;
  const float full = p->FullKI();
  if (p->KI() < full) {
    p->PlayAnimation("buff_power_2_1_2");
    isActiveCharge = false;
    waitTime = p->currentPowerData().chargeEnergyData.waitTime;
    log::Debug("{}: charging, KI {} of {}", p->name(), p->KI(), full);
  } else if (p->isMaxPowerLevel()) {
    // Set at once, so ExcuseState does nothing but turn the fighter to the enemy.
    isMaxKi = true;
    p->PlayAnimation("idle_3_1");
  } else {
    p->SetKI(p->KI() - 50);
    p->PowerUpLevel();
    if (p->effectSpam) {
      p->effectSpam->ShowAuraTranform(true);
      p->effectSpam->ActiveSuperAuraFX();
    }
    p->PlayAnimation("Tranform_1_1");
    p->PlaySound(SoundIndex::TRANSFORM);
    isActiveCharge = false;
    // Read after PowerUpLevel, so the wait comes from the power data that is current by then.
    waitTime = p->currentPowerData().chargeEnergyData.tranformTime;
  }
}

void ChargeEnergyState::Activate() {
  isActiveCharge = true;
  if (CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeNormal();
  _parent->PlayAnimation("buff_power_2_1_2");
  if (_parent->effectSpam) {
    _parent->effectSpam->ShowAuraTranform(false);
    _parent->effectSpam->ShowAura(true, _parent->isGround());
  }
}

void ChargeEnergyState::ExcuseState() {
  BaseCharacter* p = _parent;
  if (!isMaxKi) {
    if (!isActiveCharge) {
      // The order decides the frame: with 0.01 left and a dt of 0.02, counting first reaches -0.01
      // and activates now, while counting last still tests 0.01 and activates on the next frame.
      if (variant().chargeCountsFirst) waitTime -= dt();
      if (waitTime < 0) Activate();
      if (!variant().chargeCountsFirst) waitTime -= dt();
    } else if (p->KI() >= p->FullKI()) {
      isMaxKi = true;
      if (p->effectSpam) p->effectSpam->ShowAura(false, false);
      p->PlayAnimation("idle_3_1");
    } else if (BattleIsFighting() || InTutorialBattle()) {
      float next = p->KI() + p->currentPowerData().chargeEnergyData.recoverySpd * dt();
      // The AI's full-KI test is exact, so its charge stops on the maximum.
      if (variant().chargeStopsAtMax && next > p->maxKI) next = p->maxKI;
      p->SetKI(next);
    }
  }
  p->UpdateFacingEnemy();
}

void ChargeEnergyState::CheckNextState() { side().ChargeEnergy(*this); }

void ChargeEnergyState::ExitState() {
  // The state can be left during the wait or the charge, so both auras are put away whichever was
  // showing.
  if (_parent->effectSpam) {
    _parent->effectSpam->ShowAuraTranform(false);
    _parent->effectSpam->ShowAura(false, false);
  }
}

}  // namespace ink
