#pragma once
// Free movement: the velocity eases toward the direction the side gives
// (the stick, or the AI's moveDirection), faster when climbing toward the
// opponent; dust when stepping forward, smoke when stepping back.
#include "battle/states/FighterState.h"

namespace ink {

class MoveState final : public FighterState {
 public:
  MoveState(BaseCharacter* p, std::string name) : FighterState(StateID::MoveStateID, p, std::move(name)) {}
  void LoadData() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;

  Vector2 moveDirection;  // set by the AI: where to travel, zero to stand
  Vector2 _velocity;
  float smoothedMovementFactor = 20;
  Vector2 moveSpeed{150, 100};
  float timeSpamFX = 0;
};

}  // namespace ink
