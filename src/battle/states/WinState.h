#pragma once
// The winner's pose: a fighter in the air falls first.
#include "battle/states/FighterState.h"

namespace ink {

class WinState final : public FighterState {
 public:
  WinState(BaseCharacter* p, std::string name) : FighterState(StateID::NullStateID, p, std::move(name)) {}
  void EnterState() override;
  void ExcuseState() override;

  float gravity = 500;
  Vector2 _velocity;
};

}  // namespace ink
