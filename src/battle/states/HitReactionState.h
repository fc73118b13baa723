#pragma once
// What both hit reactions share: the hit that started them (set by the hit
// intake before entering), the knock-back along the line from the attacker and
// the stun, after which the side goes back to idle.
#include "battle/states/FighterState.h"
#include "data/HitData.h"

namespace ink {

class HitReactionState : public FighterState {
 public:
  using FighterState::FighterState;
  void CheckNextState() override;

  HitData hitData;
  Vector2 hitDirection;
  float _runStateTime = 0;
  float _hitSpeed = 0;

 protected:
  // Restarts the knock-back away from the opponent at the hit's push force.
  void StartKnockBack();
  // One frame of knock-back, its speed decaying by the hit's friction.
  void KnockBack();
};

}  // namespace ink
