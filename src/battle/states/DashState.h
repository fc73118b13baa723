#pragma once
// Teleport attack: after waitTime the fighter appears next to the opponent
// (a random point 20 units away) and strikes; it may teleport again in place.
#include "battle/states/FighterState.h"
#include "data/CharacterInfo.h"

namespace ink {

class DashState final : public FighterState {
 public:
  DashState(BaseCharacter* p, std::string name) : FighterState(StateID::DashStateID, p, std::move(name)) {}
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  // Teleports again without leaving the state: animation, flags, sound and KI cost as on entry.
  void ResetDash();

  DashStateData stateData;
  float _runStateTime = 0;
  bool isAtk = false;  // the fighter has appeared and struck
};

}  // namespace ink
