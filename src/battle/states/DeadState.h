#pragma once
// Down: a fighter that dies in the air is thrown back and falls; on the ground
// it plays the fall with a ground smash (announced: the fallen one has landed).
#include "battle/states/FighterState.h"

namespace ink {

class DeadState final : public FighterState {
 public:
  DeadState(BaseCharacter* p, std::string name) : FighterState(StateID::NullStateID, p, std::move(name)) {}
  void EnterState() override;
  void ExcuseState() override;

  float gravity = 900;
  float friction = 300;
  Vector2 _velocity;

 private:
  void Landed();
};

}  // namespace ink
