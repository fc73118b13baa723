#pragma once
// Guarding: blows cost a tenth; the player guards while
// BLOCK is held, the opponent for the time its AI orders.
#include "battle/states/FighterState.h"
#include "data/HitData.h"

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
  // A blocked blow still shoves the guard back a little, a heavy one further.
  void Shove(const HitData& hit);

  float blockTime = 0;  // seconds of an ordered block left
  Vector2 shoveDirection;
  float shoveSpeed = 0;

  // The shove's start speed is this share of the blow's push force, within bounds,
  // and it slows at kShoveFriction: a combo step moves the guard about 6 units, a finisher 18.
  static constexpr float kShoveShare = 0.5f;
  static constexpr float kShoveMin = 60.0f;
  static constexpr float kShoveMax = 180.0f;
  static constexpr float kShoveFriction = 10.0f;
};

}  // namespace ink
