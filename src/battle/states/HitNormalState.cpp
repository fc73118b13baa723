/*
 * Plays the light reaction: entry and reload both go through Start, which picks the animation from
 * the hit's direction and restarts the knock-back. Movement stops at moveTime while the clock
 * keeps counting toward the end of the stun.
 */
#include "battle/states/HitNormalState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void HitNormalState::EnterState() {
  side().HitReactionStarted();
  _parent->SetSpriteOrder(0);
  Start();
}

// The state was not left, so the sprite order is still 0 and the side is not notified again.
void HitNormalState::ReloadState(const ReloadStateParam*) { Start(); }

void HitNormalState::Start() {
  _parent->ForceFacingEnemy();
  if (hitData.hitDirection == HitDirection::Vertical) _parent->PlayAnimation("Hit_Normal_0");
  else if (hitData.hitDirection == HitDirection::Horizontal) _parent->PlayAnimation("Hit_Normal_1");
  StartKnockBack();
}

void HitNormalState::ExcuseState() {
  if (_runStateTime < hitData.moveTime) KnockBack();
  _runStateTime += dt();
}

void HitNormalState::ExitState() { _parent->SetSpriteOrder(_parent->restingSpriteOrder()); }

}  // namespace ink
