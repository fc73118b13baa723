/*
 * Plays the guard and leaves its frame work, its end and its answer to a hit to the fighter's
 * side, facing the enemy before the side hears of the hit.
 */
#include "battle/states/BlockState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void BlockState::EnterState() {
  _parent->PlaySound(SoundIndex::JUMP);
  _parent->PlayAnimation("Block");
}

void BlockState::ExcuseState() { side().BlockFrame(*this); }
void BlockState::CheckNextState() { side().Block(*this); }

void BlockState::ReloadState(const ReloadStateParam*) {
  _parent->ForceFacingEnemy();
  side().BlockHit(*this);
}

}  // namespace ink
