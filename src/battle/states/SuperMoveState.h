#pragma once
// The strong dash attack: a dash whose blow (SUPER_ATK_PUSH) stops it and
// starts the second blow (SUPER_ATK_1); a dash that meets nobody ends after
// endMoveTime, one that connects endAtkTime after the contact.
#include "battle/states/FighterState.h"
#include "data/CharacterInfo.h"

namespace ink {

class SuperMoveState final : public FighterState {
 public:
  SuperMoveState(BaseCharacter* p, std::string name) : FighterState(StateID::SuperMoveStateID, p, std::move(name)) {}
  void LoadData() override;
  void EnterState() override;
  // The dash connected.
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  float _runStateTime = 0;
  float _pushSpeed = 0;
  Vector2 _atkDirection;
  bool _isHitOP = false;
  bool isThought = false;  // the AI has been asked after the second blow
  SuperMoveData stateData;
};

}  // namespace ink
