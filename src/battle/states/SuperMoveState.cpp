/*
 * A dash attack in two phases divided by _isHitOP. The dash travels at a decaying speed until
 * moveTime; contact arrives through ReloadState, which restarts the clock for the second blow. The
 * clock thus counts from entry before contact and from contact after it, and CheckNextState picks
 * the matching limit.
 */
#include "battle/states/SuperMoveState.h"

#include "battle/BaseCharacter.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void SuperMoveState::LoadData() { stateData = _parent->currentPowerData().superMoveData; }

void SuperMoveState::EnterState() {
  _runStateTime = 0;
  _pushSpeed = stateData.spdMax;
  if (variant().superAimsAtOpponent) {
    _parent->ForceFacingEnemy();
    _atkDirection = _parent->GetOpDirection();
  } else {
    _atkDirection = _parent->GetAtkDirection();
  }
  _isHitOP = false;
  isThought = false;
  _parent->PlayAnimation("Atk_Strong_Dash");
  Ghost(true);
  _parent->PlaySound(stateData.pushSound);
  if (CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeShort();
}

void SuperMoveState::ReloadState(const ReloadStateParam*) {
  // In this variant a further contact is ignored; otherwise it would restart the clock and the
  // blow.
  if (variant().superKeepsGoing && _isHitOP) return;
  _runStateTime = 0;
  _isHitOP = true;
  Ghost(false);
  _parent->PlayAnimation("Atk_Strong_1");
  _parent->PlaySound(stateData.atkSound);
}

void SuperMoveState::ExcuseState() {
  if (variant().superKeepsGoing) {
    if (_runStateTime < stateData.moveTime && _pushSpeed > 0) {
      const Vector2 step = Step(_atkDirection, _pushSpeed);
      // Contact reset the clock but not _pushSpeed, so the body slides on with the speed it had
      // left, for up to another moveTime.
      if (_isHitOP) _parent->MoveBy(step);
      else _parent->MoveAttackBy(step);
      _pushSpeed = DecayProportional(_pushSpeed, stateData.friction);
    } else {
      Ghost(false);
    }
  } else if (!_isHitOP && _runStateTime < stateData.moveTime) {
    // In this variant contact ends the travel at once, because the branch requires that nobody has
    // been hit.
    _parent->MoveAttackBy(Step(_atkDirection, _pushSpeed));
    _pushSpeed = DecayProportional(_pushSpeed, stateData.friction);
  } else {
    Ghost(false);
  }
  _runStateTime += dt();
}

void SuperMoveState::CheckNextState() {
  if (_isHitOP) {
    if (_runStateTime > stateData.endAtkTime) side().SuperMoveEnded(*this);
  } else if (_runStateTime > stateData.endMoveTime) {
    side().EndTask();
  }
}

// The dash can be interrupted while the ghost is still running.
void SuperMoveState::ExitState() { Ghost(false); }

}  // namespace ink
