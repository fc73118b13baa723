#pragma once
// The counter stance: a short lunge (its own blow is COUNTER_ATK); a counterable
// hit caught during it fires the counter shots and effects at their times.
#include "battle/states/FighterState.h"
#include "data/CharacterInfo.h"

namespace ink {

class CounterState final : public FighterState {
 public:
  CounterState(BaseCharacter* p, std::string name) : FighterState(StateID::CounterStateID, p, std::move(name)) {}
  void LoadData() override;
  void EnterState() override;
  // A counterable hit was caught (the empty message; any other is ignored).
  void ReloadState(const ReloadStateParam* reloadData) override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  float _runStateTime = 0;  // from entry; from the catch once the counter fired
  float _counterSpeed = 0;
  Vector2 _counterDirection;
  bool counterActive = false;
  CounterStateData stateData;
  int32_t spawnProjectileIndex = 0;
  int32_t spawnFXIndex = 0;
};

}  // namespace ink
