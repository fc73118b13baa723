/*
 * Plays the idle animation, turns toward the opponent each frame and leaves the choice of what
 * follows to the side.
 */
#include "battle/states/IdleState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void IdleState::EnterState() { _parent->PlayAnimation("idle_3_1"); }
void IdleState::ExcuseState() { _parent->UpdateFacingEnemy(); }
void IdleState::CheckNextState() { side().Idle(*this); }

}  // namespace ink
