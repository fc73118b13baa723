#pragma once
// The KI blast: its particle effect and its projectile leave at their times;
// the hands alternate from one blast to the next.
#include "battle/states/FighterState.h"
#include "data/CharacterInfo.h"

namespace ink {

class NormalMoveState final : public FighterState {
 public:
  NormalMoveState(BaseCharacter* p, std::string name, bool leftHandFirst)
      : FighterState(StateID::NormalMoveStateID, p, std::move(name)), isLeftHand(leftHandFirst) {}
  void LoadData() override;
  bool CanEnterState() override;
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;
  // A second blast from the other hand without leaving the state.
  void ResetMove();

  bool isLeftHand = false;
  float _runStateTime = 0;
  NormalMoveData stateData;
  bool isSpawnParticle = false;
  bool isSpawnProjectile = false;
  bool isThought = false;  // the AI has been asked at the end of this blast

 private:
  void Start(const std::string& anim);
};

}  // namespace ink
