/*
 * Carries a fighter through one melee step: a lunge that loses speed until contact or moveTime,
 * then a wait for the side to chain or end it. ReloadState brings the contact flags, which
 * ExcuseState reads to stop the lunge and ExitState to grant KI. LoadData has to run before
 * EnterState, which takes its speed and animation from stateData.
 */
#include "battle/states/AtkComboState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"
#include "data/ReloadStateParam.h"
#include "platform/core/Log.h"

namespace ink {

void AtkComboState::LoadData() {
  const auto& atk = _parent->currentPowerData().atkData;
  if (static_cast<size_t>(_comboIndex) < atk.size()) stateData = atk[static_cast<size_t>(_comboIndex)];
  else log::Error("{}: the stat asset has no atkData entry for combo step {}", _parent->name(), _comboIndex);
}

void AtkComboState::EnterState() {
  _runStateTime = 0;
  isAiThinking = false;
  _atkSpeed = stateData.spdMax;
  _atkDirection = _parent->GetAtkDirection();
  _isHitOP = _isHitBlock = false;
  _parent->PlayAnimation(stateData.AnimForStep(_comboIndex));
  _parent->UpdateFacingEnemy();
  Ghost(true);
  _parent->PlaySound(stateData.atkSound);
}

void AtkComboState::ReloadState(const ReloadStateParam* reloadData) {
  if (auto* r = dynamic_cast<const AtkReloadParam*>(reloadData)) {
    _isHitOP = r->isHitOP;
    _isHitBlock = r->isHitBlock;
  }
}

void AtkComboState::ExcuseState() {
  if (!_isHitOP && !_isHitBlock && _runStateTime < stateData.moveTime) {
    _parent->MoveAttackBy(Step(_atkDirection, _atkSpeed));
    _atkSpeed = DecayLinear(_atkSpeed, stateData.friction * dt());
  } else {
    Ghost(false);
  }
  _runStateTime += dt();
}

void AtkComboState::CheckNextState() {
  // endTime is tested first, so a step past both times ends and is not offered for chaining.
  if (_runStateTime > stateData.endTime) side().AtkComboEnded(*this);
  else if (_runStateTime > stateData.changeTime) side().AtkCombo(*this);
}

void AtkComboState::ExitState() {
  if (_isHitOP && _parent->KI() < _parent->FullKI()) _parent->SetKI(_parent->KI() + 5);
  Ghost(false);
}

}  // namespace ink
