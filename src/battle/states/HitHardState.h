#pragma once
// The knock-back: thrown away from the attacker, bouncing off the
// arena's walls and sky; open to a dash attack until it lands, when it plays
// the fall with a ground smash and stops drifting sideways.
#include "battle/states/HitReactionState.h"

namespace ink {

class HitHardState final : public HitReactionState {
 public:
  HitHardState(BaseCharacter* p, std::string name) : HitReactionState(StateID::HitHardStateID, p, std::move(name)) {}
  void EnterState() override;
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void ExitState() override;
};

}  // namespace ink
