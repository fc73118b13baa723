/*
 * Plays a defeat: a grounded fighter lands at once, an airborne one is thrown backward and falls
 * until it touches the ground. Both paths end in Landed, which announces the fall.
 */
#include "battle/states/DeadState.h"

#include <algorithm>

#include "battle/BaseCharacter.h"
#include "battle/BattleEvents.h"

namespace ink {

void DeadState::EnterState() {
  if (_parent->GroundedNow()) {
    Landed();
    return;
  }
  Ghost(true);
  _parent->PlayAnimation("Hit_die");
  _velocity = {_parent->isFacingRight ? -500.0f : 500.0f, 0.0f};
}

void DeadState::ExcuseState() {
  // Once grounded nothing more runs, so the landing sound and event are not repeated each frame.
  if (_parent->GroundedNow()) return;
  _velocity.y -= gravity * dt();
  // Only a drift to the right slows down; any other drift stops at once.
  if (_velocity.x > 0) _velocity.x = std::max(0.0f, _velocity.x - friction * dt());
  else _velocity.x = 0;
  // What MoveBy hands back, not the value computed above, is carried into the next frame.
  _velocity = _parent->MoveBy(_velocity * dt());
  if (_parent->GroundedNow()) {
    Ghost(false);
    Landed();
  }
}

void DeadState::Landed() {
  _parent->PlayAnimation("Hit_die");
  _parent->UpdateFacingEnemy();
  _parent->PlaySound(SoundIndex::GROUND_SMASH);
  _parent->events().FallenLanded(*_parent);
}

}  // namespace ink
