#pragma once
// One of the four melee combo steps (combo index 0-3): a lunge along the attack
// direction until the blow lands or is blocked; after changeTime the side may
// chain the next step; a step that hit gives 5 KI on leaving.
#include "battle/states/FighterState.h"
#include "data/CharacterInfo.h"

namespace ink {

class AtkComboState final : public FighterState {
 public:
  AtkComboState(BaseCharacter* p, std::string name, int comboIndex)
      : FighterState(StateID::AtkComboStateID, p, std::move(name)), _comboIndex(comboIndex) {}
  void LoadData() override;
  void EnterState() override;
  // AtkReloadParam: the blow landed or was blocked.
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;
  int comboIndex() const { return _comboIndex; }

  int32_t _comboIndex = 0;
  float _runStateTime = 0;
  AtkStateData stateData;
  float _atkSpeed = 0;
  bool _isHitOP = false;
  bool _isHitBlock = false;
  Vector2 _atkDirection;
  bool isAiThinking = false;  // the AI has been asked once during this step
};

}  // namespace ink
