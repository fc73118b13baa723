#pragma once
// Standing: faces the opponent; the side decides what follows.
#include "battle/states/FighterState.h"

namespace ink {

class IdleState final : public FighterState {
 public:
  IdleState(BaseCharacter* p, std::string name) : FighterState(StateID::IdleStateID, p, std::move(name)) {}
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
};

}  // namespace ink
