/*
 * Turns the shared fighter's decision points into calls on the AIControl. Idle, move and charge
 * ask whenever they are called, while the attack states use a flag so that one stage gives one
 * decision. Without an AIControl the forwarding calls do nothing. AfterTick clears the alerts, so
 * it has to come after the thinking that reads them.
 */
#include "battle/npc/NpcSide.h"

#include "battle/GameManager.h"
#include "battle/npc/AIControl.h"
#include "battle/npc/NpcControl.h"
#include "battle/skills/BaseSkill.h"
#include "platform/core/Engine.h"

namespace ink {

AIControl* NpcSide::ai() const { return n_.aiControl; }

void NpcSide::AfterTick() {
  if (ai()) ai()->ResetAlertData();  // the player's alerts of the last frame are seen by one pass of thinking
}

void NpcSide::Idle(IdleState&) {
  if (ai()) ai()->IdleStateThinking();
}

Vector2 NpcSide::MoveDirection(const MoveState& s) const { return s.moveDirection; }

void NpcSide::Move(MoveState&) {
  if (ai()) ai()->MoveStateThinking();
}

void NpcSide::Dash(DashState& s) {
  if (ai() && s._runStateTime > s.stateData.changeTime) ai()->DashAtkThinging();
}

void NpcSide::BlockFrame(BlockState& s) {
  s.blockTime -= n_.engine().time().deltaTime;
  if (s.blockTime < 0 && ai()) ai()->EndCurrentTask();
}

void NpcSide::BlockHit(BlockState&) {
  if (ai()) ai()->BlockStateThinking();
}

void NpcSide::ChargeEnergy(ChargeEnergyState& s) {
  if (ai()) ai()->ChargeEnergyStateThinking(s.isMaxKi);
}

void NpcSide::AtkCombo(AtkComboState& s) {
  // The flag is set before the AI is asked, so if the AI's call starts something that clears it,
  // that clearing is not overwritten afterwards.
  if (s.isAiThinking) return;
  s.isAiThinking = true;
  if (ai()) ai()->AtkComboThinking(s.comboIndex(), s._isHitOP, s._isHitBlock);
}

void NpcSide::AtkComboEnded(AtkComboState&) { n_.ChangeState(n_.idleState.get()); }

void NpcSide::SuperMoveEnded(SuperMoveState& s) {
  if (s.isThought || !ai()) return;
  s.isThought = true;
  ai()->StrongAtkThinging();
}

void NpcSide::CounterMissed(CounterState&) { EndTask(); }

void NpcSide::CounterEnded(CounterState&) {
  if (ai()) ai()->CounterThinging();
}

void NpcSide::NormalMoveEnded(NormalMoveState& s) {
  if (s.isThought || !ai()) return;
  s.isThought = true;  // ResetMove clears it for the second blast
  ai()->NormalMoveThinging();
}

void NpcSide::BeamClash(UltimateMoveState& s) {
  // In a clash the opponent pushes by itself at random intervals.
  if (s._pushUltimateMoveSpd < 0) {
    // The value is a countdown, and a push happens once it is below zero. A draw of 0.18 at 0.05 s
    // a frame runs 0.13, 0.08, 0.03, -0.02, and the next frame pushes and draws again.
    s._pushUltimateMoveSpd = n_.engine().random().Range(0.0f, 0.4f);
    // Folds the upper end back to 0, so the wait stays below 0.4.
    if (s._pushUltimateMoveSpd >= 0.4f) s._pushUltimateMoveSpd = 0.0f;
    ++s.pushes;
    if (s.superSkill) s.superSkill->OwnerPushSpeed(s.data().pushSpeed);
  } else {
    s._pushUltimateMoveSpd -= n_.engine().time().deltaTime;
  }
}

void NpcSide::EndTask() {
  if (ai()) ai()->EndCurrentTask();
}

void NpcSide::HitReactionStarted() {
  if (ai()) ai()->ForceStopTask();
}

void NpcSide::BeamEnded(UltimateMoveState&) {
  if (ai()) ai()->CompleteTask();
}

void NpcSide::WinEntered() {
  if (GameManager::Exists()) GameManager::I()->isWin = false;
}

}  // namespace ink
