/*
 * Tells the fighter's side that it won and stops the fighter turning to its enemy, then plays the
 * grounded pose at once or only after gravity has brought it down.
 */
#include "battle/states/WinState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void WinState::EnterState() {
  side().WinEntered();
  _parent->StopFacingEnemy();
  _velocity = {};
  _parent->PlayAnimation(_parent->GroundedNow() ? "Tranform_2_2" : "Move_Down");
}

void WinState::ExcuseState() {
  if (_parent->GroundedNow()) return;
  _velocity.y -= gravity * dt();
  _velocity = _parent->MoveBy(_velocity * dt());
  if (_parent->GroundedNow()) _parent->PlayAnimation("Tranform_2_2");
}

}  // namespace ink
