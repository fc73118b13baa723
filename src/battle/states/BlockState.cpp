#include "battle/states/BlockState.h"

#include <algorithm>
#include <cmath>

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

void BlockState::EnterState() {
  shoveSpeed = 0;
  _parent->PlaySound(SoundIndex::JUMP);
  _parent->PlayAnimation("Block");
}

void BlockState::ExcuseState() {
  if (shoveSpeed > 0) {
    _parent->MoveBy(Step(shoveDirection, shoveSpeed));
    shoveSpeed = DecayProportional(shoveSpeed, kShoveFriction);
  }
  side().BlockFrame(*this);
}

void BlockState::Shove(const HitData& hit) {
  // A guard slides along its footing, away from the attacker; it is not lifted.
  const float x = -_parent->GetOpDirection().x;
  if (std::fabs(x) < 1e-3f) return;
  shoveDirection = {x > 0 ? 1.0f : -1.0f, 0};
  shoveSpeed = std::clamp(hit.pushForce * kShoveShare, kShoveMin, kShoveMax);
}

void BlockState::CheckNextState() { side().Block(*this); }

void BlockState::ReloadState(const ReloadStateParam*) {
  _parent->ForceFacingEnemy();
  side().BlockHit(*this);
}

}  // namespace ink
