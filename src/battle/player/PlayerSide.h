#pragma once
// The player's side of the shared fighter: every decision reads the controls
// the InputManager sampled this frame; the beam and ultra moves slow the clock,
// darken the screen and bring the camera close.
#include "battle/BattleEvents.h"
#include "battle/fighter/FighterSide.h"

namespace ink {

class PlayerControl;
class InputManager;

class PlayerSide final : public FighterSide {
 public:
  explicit PlayerSide(PlayerControl& p) : p_(p) {}

  void BeforeTick() override;
  // Announces the locks of the special controls when they change.
  void AfterTick() override;
  void Idle(IdleState& s) override;
  void MoveEntered(MoveState& s) override;
  Vector2 MoveDirection(const MoveState& s) const override;
  void Move(MoveState& s) override;
  void Dash(DashState& s) override;
  bool DashNeedsOpening() const override { return false; }
  void BlockFrame(BlockState&) override {}
  void Block(BlockState& s) override;
  void BlockHit(BlockState&) override {}
  void ChargeEnergy(ChargeEnergyState& s) override;
  void AtkCombo(AtkComboState& s) override;
  void AtkComboEnded(AtkComboState& s) override;
  void SuperMoveEnded(SuperMoveState& s) override;
  void CounterMissed(CounterState& s) override;
  void CounterEnded(CounterState& s) override;
  void NormalMoveEnded(NormalMoveState& s) override;
  void BeamClash(UltimateMoveState& s) override;
  void EndTask() override;

  void BeamStarted(UltimateMoveState& s) override;
  void BeamPrepareSpawned(UltimateMoveState& s) override;
  void BeamFired(UltimateMoveState& s) override;
  void BeamEnded(UltimateMoveState& s) override;
  void WinEntered() override;
  bool IsPlayer() const override { return true; }
  bool AlertsOpponent() const override { return true; }
  bool UltraLossIsBeamLoss() const override { return false; }

 private:
  const InputManager& in() const;
  // Idle and move: KI blast, beam, ultra, attack, in that order. True when the
  // input was taken (a KI press without the KI to use it still ends the look).
  bool SpecialInput();
  void Idle();
  PlayerControl& p_;
  InputLocks locks_;
  bool locksSent_ = false;
};

}  // namespace ink
