/*
 * Runs the hard knock-back on the shared StartKnockBack and KnockBack. While moveTime lasts the
 * fighter travels, bounces and may land; afterwards only the ghost is stopped and the clock runs
 * on toward the end of the stun. hitData must be set before entry or reload, because both take the
 * push force from it.
 */
#include "battle/states/HitHardState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void HitHardState::EnterState() {
  side().HitReactionStarted();
  _parent->SetSpriteOrder(0);
  _parent->canBeDashAtk = true;
  _parent->ForceFacingEnemy();
  _parent->PlayAnimation("Hit_Normal_1");
  Ghost(true);
  StartKnockBack();
}

void HitHardState::ReloadState(const ReloadStateParam*) {
  _parent->ForceFacingEnemy();
  Ghost(true);
  _parent->PlayAnimation("Hit_Normal_1");
  _parent->UpdateFacingEnemy();
  StartKnockBack();
}

void HitHardState::ExcuseState() {
  BaseCharacter* p = _parent;
  if (_runStateTime >= hitData.moveTime) {
    Ghost(false);
  } else {
    // Bounce: only a direction still pointing into the edge turns, so a fighter
    // resting against a wall does not flip back and forth.
    if ((p->touchingLeft() && hitDirection.x < 0) || (p->touchingRight() && hitDirection.x > 0))
      hitDirection.x = -hitDirection.x;
    if (p->touchingSky() && hitDirection.y > 0) hitDirection.y = -hitDirection.y;
    if (p->landedThisFrame()) {
      // Only the sideways part is cleared; the vertical direction stays as it was.
      hitDirection.x = 0;
      p->PlayAnimation("Hit_die");
      p->UpdateFacingEnemy();
      p->canBeDashAtk = false;
      p->PlaySound(SoundIndex::GROUND_SMASH);
    }
    // Comes after the edge checks, so this frame already travels in the turned direction.
    KnockBack();
  }
  _runStateTime += dt();
}

void HitHardState::ExitState() {
  _parent->SetSpriteOrder(_parent->restingSpriteOrder());
  // The state can be left before any landing, so the opening is closed here as well.
  _parent->canBeDashAtk = false;
  Ghost(false);
}

}  // namespace ink
