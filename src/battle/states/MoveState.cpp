/*
 * Eases the velocity toward the direction the side gives, moves the fighter, and picks animation
 * and dust from that same direction. Entry and the transition check are handed to the side.
 */
#include "battle/states/MoveState.h"

#include <cmath>

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void MoveState::LoadData() { moveSpeed = _parent->MoveSpeed(); }

void MoveState::EnterState() { side().MoveEntered(*this); }

void MoveState::ExcuseState() {
  BaseCharacter* p = _parent;
  const Vector2 d = side().MoveDirection(*this);
  // At 60 frames a second a factor of 20 gives about 0.33, so each frame closes a third of the
  // gap. Lerp clamps it at 1, so a long frame cannot overshoot.
  const float t = dt() * smoothedMovementFactor;
  _velocity.x = Lerp(_velocity.x, d.x * moveSpeed.x, t);
  const Vector2 toOp = p->GetOpDirection();
  const bool towardOp = (toOp.y > 0 && d.y > 0) || (toOp.y < 0 && d.y < 0);
  // Moving up or down toward the opponent adds 50: a vertical speed of 100 becomes 150.
  _velocity.y = Lerp(_velocity.y, d.y * (moveSpeed.y + (towardOp ? 50.0f : 0.0f)), t);
  _velocity = p->MoveBy(_velocity * dt());
  p->UpdateFacingEnemy();

  const bool ground = p->isGround();
  // A tie counts as horizontal. With no input at all no branch below plays anything, so the
  // current animation stays.
  if (std::abs(d.x) >= std::abs(d.y)) {
    const bool forward = (d.x > 0 && p->isFacingRight) || (d.x < 0 && !p->isFacingRight);
    if (d.x != 0 && forward) {
      p->PlayAnimation("Move_Forward");
      if (ground && timeSpamFX < 0) {
        // The dust is kicked back against the direction of travel.
        if (p->effectSpam) p->effectSpam->SpawnMoveFX(d.x < 0);
        timeSpamFX = 0.1f;
      }
    } else if (d.x != 0) {
      p->PlayAnimation("Move_Back");
      if (ground && timeSpamFX < 0) {
        if (p->effectSpam) p->effectSpam->SpawnSmokeFX();
        timeSpamFX = 0.2f;
      }
    }
  } else if (d.y > 0) {
    p->PlayAnimation("Move_Up");
  } else if (d.y < 0) {
    p->PlayAnimation(ground ? "idle_3_1" : "Move_Down");
  }
  if (p->landedThisFrame() && p->effectSpam) p->effectSpam->SpawnJumpFX();
  // Counting stops just below zero, the value that permits the next puff; dust therefore waits
  // about 0.1 s and smoke 0.2 s.
  if (timeSpamFX >= 0) timeSpamFX -= dt();
}

void MoveState::CheckNextState() { side().Move(*this); }

}  // namespace ink
