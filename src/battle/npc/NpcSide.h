#pragma once
// The opponent's side of the shared fighter: every decision asks its AIControl
// (idle, move and charge thinking every frame; the attack states once at their
// end); hits drop the AI's plan; in a beam clash it pushes by itself at random
// intervals. No slow motion, screen darkening or push button.
#include "battle/fighter/FighterSide.h"

namespace ink {

class NpcControl;
class AIControl;

class NpcSide final : public FighterSide {
 public:
  explicit NpcSide(NpcControl& n) : n_(n) {}

  void AfterTick() override;
  void Idle(IdleState& s) override;
  void MoveEntered(MoveState&) override {}  // the AI sets the direction before or after
  Vector2 MoveDirection(const MoveState& s) const override;
  void Move(MoveState& s) override;
  void Dash(DashState& s) override;
  bool DashNeedsOpening() const override { return true; }
  void BlockFrame(BlockState& s) override;
  void Block(BlockState&) override {}
  void BlockHit(BlockState& s) override;
  void ChargeEnergy(ChargeEnergyState& s) override;
  void AtkCombo(AtkComboState& s) override;
  void AtkComboEnded(AtkComboState& s) override;
  void SuperMoveEnded(SuperMoveState& s) override;
  void CounterMissed(CounterState& s) override;
  void CounterEnded(CounterState& s) override;
  void NormalMoveEnded(NormalMoveState& s) override;
  void BeamClash(UltimateMoveState& s) override;
  void EndTask() override;

  void HitReactionStarted() override;
  void BeamEnded(UltimateMoveState& s) override;
  void WinEntered() override;
  bool IsPlayer() const override { return false; }
  bool AlertsOpponent() const override { return false; }
  bool UltraLossIsBeamLoss() const override { return true; }

 private:
  AIControl* ai() const;
  NpcControl& n_;
};

}  // namespace ink
