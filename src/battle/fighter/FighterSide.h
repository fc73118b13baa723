#pragma once
// What differs between the player's fighter and the opponent. Both run the same
// states (src/battle/states/): the motion, timers, animations, effects and
// sounds are written once there. Where the player's fighter reads its controls
// and the opponent asks its AI, a state calls its fighter's side at a fixed
// point; the few effects only one side has (the player's slow motion and
// camera close-ups, the opponent's task bookkeeping) are hooks here too.
//
// PlayerSide (src/battle/player/) reads the InputManager; NpcSide
// (src/battle/npc/) asks the AIControl. A state never knows which it has.
#include "platform/core/Math.h"

namespace ink {

class IdleState;
class MoveState;
class DashState;
class BlockState;
class ChargeEnergyState;
class AtkComboState;
class SuperMoveState;
class CounterState;
class NormalMoveState;
class UltimateMoveState;

class FighterSide {
 public:
  virtual ~FighterSide() = default;

  // Before the state acts in the frame tick (the player's controls are sampled),
  // and after it has decided (the AI's one-frame alerts are cleared).
  virtual void BeforeTick() {}
  virtual void AfterTick() {}

  // ---- Decisions. Each is called from the named state's CheckNextState
  // unless its comment says otherwise, and may change state.
  virtual void Idle(IdleState& s) = 0;
  // EnterState of the move state.
  virtual void MoveEntered(MoveState& s) = 0;
  // ExcuseState of the move state: the direction of travel, a unit vector or zero.
  virtual Vector2 MoveDirection(const MoveState& s) const = 0;
  virtual void Move(MoveState& s) = 0;
  // Every frame of a dash before its endTime.
  virtual void Dash(DashState& s) = 0;
  // The dash may only start while the opponent is open to it (canBeDashAtk).
  virtual bool DashNeedsOpening() const = 0;
  // ExcuseState of the block.
  virtual void BlockFrame(BlockState& s) = 0;
  virtual void Block(BlockState& s) = 0;
  // A hit landed on the block (its ReloadState).
  virtual void BlockHit(BlockState& s) = 0;
  virtual void ChargeEnergy(ChargeEnergyState& s) = 0;
  // Every frame of a combo step after its changeTime, before its endTime.
  virtual void AtkCombo(AtkComboState& s) = 0;
  // The combo step's endTime has passed.
  virtual void AtkComboEnded(AtkComboState& s) = 0;
  // endAtkTime has passed after the strong dash connected.
  virtual void SuperMoveEnded(SuperMoveState& s) = 0;
  // endTime has passed and the counter caught nothing.
  virtual void CounterMissed(CounterState& s) = 0;
  // counterTime has passed after the counter fired.
  virtual void CounterEnded(CounterState& s) = 0;
  // The KI blast's endTime has passed.
  virtual void NormalMoveEnded(NormalMoveState& s) = 0;
  // Every frame of a beam clash (ExcuseState): push the own beam.
  virtual void BeamClash(UltimateMoveState& s) = 0;
  // A move has run its course: back to idle (the AI also drops its task).
  virtual void EndTask() = 0;

  // ---- What only one side does.
  // A hit reaction begins (the AI drops its plan).
  virtual void HitReactionStarted() {}
  // The beam or ultra move: entered, one of its prepare effects spawned, fired, left.
  virtual void BeamStarted(UltimateMoveState&) {}
  virtual void BeamPrepareSpawned(UltimateMoveState&) {}
  virtual void BeamFired(UltimateMoveState&) {}
  virtual void BeamEnded(UltimateMoveState&) {}
  // The win state is entered (the match configuration learns who won).
  virtual void WinEntered() {}
  // This is the player's fighter (the HUD's left panel, the camera's close-ups).
  virtual bool IsPlayer() const = 0;
  // Its state changes are announced to the opponent (AlertAI, AlertUltimateMove).
  virtual bool AlertsOpponent() const = 0;
  // A lost ultra clash is taken as the beam's loss hit, not the ultra's own.
  virtual bool UltraLossIsBeamLoss() const = 0;
};

}  // namespace ink
