#pragma once
// KI charge and transformation. Below full KI: after a wait the aura shows and
// KI rises while the fight is on. Full KI below the last power level: the
// fighter transforms (50 KI, one power level up). Full KI at the last level:
// nothing but facing.
#include "battle/states/FighterState.h"

namespace ink {

class ChargeEnergyState final : public FighterState {
 public:
  ChargeEnergyState(BaseCharacter* p, std::string name)
      : FighterState(StateID::ChargeEnergyStateID, p, std::move(name)) {}
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  bool isActiveCharge = false;
  float waitTime = 0;
  bool isMaxKi = false;

 private:
  void Activate();
};

}  // namespace ink
