#pragma once
// Guarding: blows cost a tenth; the player guards while
// BLOCK is held, the opponent for the time its AI orders.
#include "battle/states/FighterState.h"

namespace ink {

class BlockState final : public FighterState {
 public:
  BlockState(BaseCharacter* p, std::string name) : FighterState(StateID::BlockStateID, p, std::move(name)) {}
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  // A hit landed on the block: turn to the attacker.
  void ReloadState(const ReloadStateParam* reloadData) override;
  // Never shortens a running block.
  void SetBlockTime(float t) { blockTime = blockTime > t ? blockTime : t; }

  float blockTime = 0;  // seconds of an ordered block left
};

}  // namespace ink
