/*
 * Turns the stored hit into motion: direction and speed are set once at the start, then each frame
 * moves first and decays the speed afterwards, so the first step uses the full push force.
 */
#include "battle/states/HitReactionState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void HitReactionState::StartKnockBack() {
  hitDirection = _parent->GetOpDirection() * -1.0f;
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
}

void HitReactionState::KnockBack() {
  _parent->MoveBy(Step(hitDirection, _hitSpeed));
  _hitSpeed = DecayProportional(_hitSpeed, hitData.friction);
}

void HitReactionState::CheckNextState() {
  if (_runStateTime > hitData.stunTime) side().EndTask();
}

}  // namespace ink
