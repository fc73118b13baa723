/*
 * Decides what the opponent's fighter does next. Idle thinking picks currentTask by rolls against
 * the rates in aiParam and, on a later call, turns it into a state change; the other thinking
 * methods steer the state they serve and may replace or end the task. Changes happen at once
 * through ForceExecuteState or after a wait through DelayedChange, and isChangingState holds back
 * several of the thinking methods meanwhile. InitData has to run first, since it sets _parent and
 * the rates. Alert flags stay up until ResetAlertData clears them.
 */
#include "battle/npc/AIControl.h"

#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/npc/NpcControl.h"
#include "data/ConfigDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(AIControl);

const char* TaskName(TaskIndex t) {
  switch (t) {
    case TaskIndex::None: return "None";
    case TaskIndex::WantToAtk: return "WantToAtk";
    case TaskIndex::WantToStrongAtk: return "WantToStrongAtk";
    case TaskIndex::WantToCounter: return "WantToCounter";
    case TaskIndex::WantToUltimateMove: return "WantToUltimateMove";
    case TaskIndex::WantToTransform: return "WantToTransform";
    case TaskIndex::WantToChargeEnergy: return "WantToChargeEnergy";
    case TaskIndex::WantToNormalMove: return "WantToNormalMove";
    case TaskIndex::WantToUltraMove: return "WantToUltraMove";
  }
  return "?";
}

void AIControl::InitData() {
  _mTrans = transform();
  _parent = GetComponent<NpcControl>();
  currentTask = TaskIndex::None;
  initialised = true;
  const int level = GameManager::I()->GetEnemyAILevel();
  auto& table = ConfigDataManager::configAI();
  // The level is a zero-based row, so a table of five rows accepts 0 to 4. The null test has to
  // come before the size is read.
  if (!table || level < 0 || level >= static_cast<int>(table->records.size())) {
    // Without its row the opponent would act on all-zero rates; say so once.
    log::Error("AI level {} is not in the AI table ({} rows)", level, table ? table->records.size() : 0);
    aiParam = ConfigAIRecord{};
    return;
  }
  aiParam = table->records[static_cast<size_t>(level)];
}

// Yields a percentage roll from 0 to 99. A rollSource, when set, replaces the random generator and
// its value is returned as it is.
int AIControl::Roll() {
  if (rollSource) return rollSource();
  return engine().random().Range(0, 10000) % 100;
}

float AIControl::GetOpDistance() const {
  // Without an opponent the distance is 0, which the range tests below treat as being within
  // reach.
  if (!_parent || !_parent->oppenent || !_mTrans) return 0;
  return (_parent->oppenent->transform()->position() - _mTrans->position()).Magnitude();
}

Sequence AIControl::ExecuteState(BasicState* nextState, float delay) {
  isChangingState = true;
  co_await WaitSeconds{delay};
  // Cleared before the change, so thinking triggered while the new state is entered is not held
  // back.
  isChangingState = false;
  if (_parent) _parent->ChangeState(nextState);
}

void AIControl::DelayedChange(BasicState* state, float delay) {
  // A newer request replaces the one still waiting; otherwise both would fire and the older could
  // change the state a second time.
  if (pendingSequence) StopSequence(pendingSequence);
  isChangingState = true;  // set before the first frame of the sequence runs
  pendingSequence = StartSequence(ExecuteState(state, delay));
}

void AIControl::ForceExecuteState(BasicState* state) {
  if (_parent) _parent->ChangeState(state);
}

// Takes effect through idle: the task is stored first, and the next idle thinking turns it into
// the matching state.
void AIControl::ForceChangeTask(TaskIndex task) {
  currentTask = task;
  if (_parent) _parent->ChangeState(_parent->idleState.get());
}

void AIControl::EndCurrentTask() {
  currentTask = TaskIndex::None;
  if (_parent) _parent->ChangeState(_parent->idleState.get());
}

// Unlike EndCurrentTask, this drops the task and leaves the current state running.
void AIControl::CompleteTask() { currentTask = TaskIndex::None; }

void AIControl::ForceStopTask() {
  currentTask = TaskIndex::None;
  if (isChangingState) {
    if (pendingSequence) StopSequence(pendingSequence);
    // The stopped sequence never reaches its own reset of this flag, so without this line thinking
    // would stay blocked.
    isChangingState = false;
  }
}

TaskIndex AIControl::ChooseMeleeTask() {
  // One roll is split into bands. With a combo rate of 50 and a strong rate of 30, 0 to 49 gives
  // the combo, 50 to 79 the strong attack and 80 to 99 the counter.
  const int r = Roll();
  if (r < aiParam.atk_combo_rate) return TaskIndex::WantToAtk;
  if (r < aiParam.atk_combo_rate + aiParam.atk_strong_rate) return TaskIndex::WantToStrongAtk;
  return TaskIndex::WantToCounter;
}

void AIControl::GetNewTask() {
  NpcControl* p = _parent;
  const BaseCharacter* op = p->oppenent;
  const bool opAtLast = op && op->isMaxPowerLevel();
  if (p->IsMaxKi() && !p->isMaxPowerLevel()) {
    // Once the opponent is at its last power level, a full KI leads to transforming whatever the
    // roll says.
    if (RollPass(aiParam.transorm_rate) || opAtLast) {
      currentTask = TaskIndex::WantToTransform;
      return;
    }
  }
  const float d = GetOpDistance();
  // Out of melee reach, KI below 30 is always recharged and KI from 30 to 99 by chance. The
  // transform roll that follows does not need full KI, and at full KI it is a second chance after
  // the one above.
  if (d > aiParam.melee_range) {
    if (p->KI() < 30) {
      currentTask = TaskIndex::WantToChargeEnergy;
      return;
    }
    if (p->KI() < 100 && RollPass(aiParam.charge_rate)) {
      currentTask = TaskIndex::WantToChargeEnergy;
      return;
    }
    if (!p->isMaxPowerLevel() && RollPass(aiParam.transorm_rate)) {
      currentTask = TaskIndex::WantToTransform;
      return;
    }
  }
  if (RollPass(aiParam.melee_rate)) {
    currentTask = ChooseMeleeTask();
    return;
  }
  // Leaves the task at None, so the next idle call chooses again.
  if (d <= aiParam.melee_range) return;
  // Each rate counts only after the earlier ones failed. If every roll passed half the time, the
  // three moves would come up in 50, 25 and 12.5 percent of cases, and 12.5 percent would end
  // without a task.
  if (RollPass(aiParam.normal_skill_rate)) currentTask = TaskIndex::WantToNormalMove;
  else if (RollPass(aiParam.super_skill_rate)) currentTask = TaskIndex::WantToUltimateMove;
  else if (RollPass(aiParam.ultra_skill_rate)) currentTask = TaskIndex::WantToUltraMove;
}

void AIControl::IdleStateThinking() {
  NpcControl* p = _parent;
  if (!p || p->isTraining() || isChangingState) return;
  InGameManager* battle = InGameManager::Find();
  if (!battle || !battle->isFighting) return;
  if (p->oppenent && p->oppenent->isDead()) {
    p->ChangeState(p->winState.get());
    return;
  }
  // Choosing and acting take separate calls, so the distance is measured afresh when the task is
  // carried out.
  if (currentTask == TaskIndex::None) {
    GetNewTask();
    return;
  }
  const float d = GetOpDistance();
  switch (currentTask) {
    case TaskIndex::WantToAtk:
      // Within reach the strike waits for action_delay. Farther away the task is kept and the move
      // state closes in; MoveStateThinking then starts the attack. The strong attack and the
      // counter below work the same way.
      if (d < aiParam.melee_range) DelayedChange(p->atkComboState[0].get(), aiParam.action_delay);
      else ForceExecuteState(p->moveState.get());
      break;
    case TaskIndex::WantToStrongAtk:
      if (d < aiParam.strong_atk_range) DelayedChange(p->superMoveState.get(), aiParam.action_delay);
      else ForceExecuteState(p->moveState.get());
      break;
    case TaskIndex::WantToCounter:
      if (d < aiParam.melee_range) DelayedChange(p->counterState.get(), aiParam.action_delay);
      else ForceExecuteState(p->moveState.get());
      break;
    case TaskIndex::WantToUltimateMove:
      // A move that cannot be entered yet is replaced by charging. The cast gives both branches of
      // the conditional a common pointer type.
      ForceExecuteState(p->ultimateMoveState->CanEnterState() ? static_cast<BasicState*>(p->ultimateMoveState.get())
                                                               : p->chargeEnergyState.get());
      break;
    // Transforming also goes through the charge state.
    case TaskIndex::WantToTransform:
    case TaskIndex::WantToChargeEnergy:
      ForceExecuteState(p->chargeEnergyState.get());
      break;
    case TaskIndex::WantToNormalMove:
      ForceExecuteState(p->normalMoveState->CanEnterState() ? static_cast<BasicState*>(p->normalMoveState.get())
                                                             : p->chargeEnergyState.get());
      break;
    case TaskIndex::WantToUltraMove:
      ForceExecuteState(p->ultraMoveState->CanEnterState() ? static_cast<BasicState*>(p->ultraMoveState.get())
                                                            : p->chargeEnergyState.get());
      break;
    case TaskIndex::None: break;
  }
}

// The duration is set before the state is entered. _parent is not tested here; the callers have
// done so.
void AIControl::Block(float seconds) {
  _parent->blockState->SetBlockTime(seconds);
  ForceExecuteState(_parent->blockState.get());
}

// Tries the alerts in a fixed order, and a failed roll falls through to the next. Returns true
// once a state change was requested, and the caller must then stop thinking. The first two alerts
// count at any distance, the close-combat ones just within defend_move_range.
bool AIControl::ReactToAlerts(float d) {
  if (alertNormalMove && RollPass(aiParam.defend_rate)) {
    Block(1.5f);
    return true;
  }
  if (alertUltimateMove) {
    if (_parent->dashState->CanEnterState() && RollPass(aiParam.dash_counter_rate)) {
      ForceExecuteState(_parent->dashState.get());
      return true;
    }
    if (RollPass(aiParam.defend_rate)) {
      Block(3.5f);
      return true;
    }
  }
  if (alertAtkCombo && d < aiParam.defend_move_range && RollPass(aiParam.counter_atk_rate)) {
    Block(1.0f);
    return true;
  }
  // A strong attack is answered with a combo and a counter stance with a strong attack, both by
  // way of idle.
  if (alertAtkStrong && d < aiParam.defend_move_range && RollPass(aiParam.counter_strong_atk_rate)) {
    ForceChangeTask(TaskIndex::WantToAtk);
    return true;
  }
  if (alertCounter && d < aiParam.defend_move_range && RollPass(aiParam.counter_counter_rate)) {
    ForceChangeTask(TaskIndex::WantToStrongAtk);
    return true;
  }
  return false;
}

void AIControl::MoveStateThinking() {
  if (!_parent || isChangingState) return;
  const float d = GetOpDistance();
  if (ReactToAlerts(d)) return;
  MoveState* move = _parent->moveState.get();
  if (d < aiParam.melee_range) {
    move->moveDirection = Vector2{0, 0};
    // At this distance the counter and combo tasks go ahead at once, without action_delay; any
    // other task, the strong attack included, ends in idle.
    if (currentTask == TaskIndex::WantToCounter) ForceExecuteState(_parent->counterState.get());
    else if (currentTask == TaskIndex::WantToAtk) ForceExecuteState(_parent->atkComboState[0].get());
    else EndCurrentTask();
    return;
  }
  // The melee case has already returned, so the strong dash starts from between melee_range and
  // strong_atk_range.
  if (d < aiParam.strong_atk_range && currentTask == TaskIndex::WantToStrongAtk) {
    move->moveDirection = Vector2{0, 0};
    ForceExecuteState(_parent->superMoveState.get());
    return;
  }
  move->moveDirection = _parent->GetOpDirection();
}

void AIControl::ChargeEnergyStateThinking(bool isMaxKi) {
  if (!_parent || isChangingState) return;
  // Full KI ends the charge before any alert is considered.
  if (isMaxKi) {
    EndCurrentTask();
    return;
  }
  const float d = GetOpDistance();
  if (ReactToAlerts(d)) return;
  // An opponent who comes close can interrupt the charge with a melee task.
  if (d < aiParam.defend_move_range && RollPass(aiParam.melee_rate)) ForceChangeTask(ChooseMeleeTask());
}

void AIControl::BlockStateThinking() {
  if (!_parent) return;
  // Sets the block time again on each call while the combo alert is up, so the guard follows a
  // continuing combo.
  if (alertAtkCombo) _parent->blockState->SetBlockTime(0.4f);
  if (GetOpDistance() < aiParam.melee_range && RollPass(aiParam.block_counter_rate)) ForceChangeTask(ChooseMeleeTask());
}

void AIControl::AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard) {
  if (!_parent || isChangingState) return;
  // Steps 0 to 2 have a successor, so the index below reaches 3 at most. A clean hit chains at
  // once, a guarded one leads to a strong attack or the next step after 0.05 s, and a miss ends
  // the task or continues after 0.1 s.
  if (comboIndex < 3) {
    BasicState* next = _parent->atkComboState[static_cast<size_t>(comboIndex + 1)].get();
    if (isHitOp) {
      ForceExecuteState(next);
    } else if (isHitGuard) {
      if (RollPass(aiParam.counter_block_rate)) ForceChangeTask(TaskIndex::WantToStrongAtk);
      else DelayedChange(next, 0.05f);
    } else {
      if (RollPass(aiParam.stop_atk_rate)) EndCurrentTask();
      else DelayedChange(next, 0.1f);
    }
    return;
  }
  if (isHitOp && _parent->dashState->CanEnterState() && RollPass(aiParam.dash_atk_combo_rate)) {
    DelayedChange(_parent->dashState.get(), 0.2f);
    return;
  }
  // After the last step the task is dropped with no state change requested here.
  currentTask = TaskIndex::None;
}

void AIControl::DashAtkThinging() {
  if (!_parent || isChangingState) return;
  // Cleared first, so no old task survives if neither skill below is chosen; ForceChangeTask sets
  // a new one.
  currentTask = TaskIndex::None;
  if (_parent->ultimateMoveState->CanEnterState() && RollPass(aiParam.super_skill_rate)) {
    ForceChangeTask(TaskIndex::WantToUltimateMove);
    return;
  }
  if (_parent->ultraMoveState->CanEnterState() && RollPass(aiParam.ultra_skill_rate)) {
    ForceChangeTask(TaskIndex::WantToUltraMove);
    return;
  }
  if (_parent->dashState->CanEnterState()) _parent->dashState->ResetDash();
}

void AIControl::StrongAtkThinging() {
  if (!_parent) return;
  if (_parent->dashState->CanEnterState() && RollPass(aiParam.dash_atk_strong_rate))
    ForceExecuteState(_parent->dashState.get());
  else EndCurrentTask();
}

void AIControl::CounterThinging() {
  if (!_parent) return;
  // Still close, it follows up with a combo; from farther away it may dash in, and otherwise
  // returns to idle.
  if (GetOpDistance() < aiParam.melee_range) ForceChangeTask(TaskIndex::WantToAtk);
  else if (_parent->dashState->CanEnterState() && RollPass(aiParam.dash_atk_counter_rate))
    ForceExecuteState(_parent->dashState.get());
  else EndCurrentTask();
}

void AIControl::NormalMoveThinging() {
  if (!_parent) return;
  // 60 of the 100 roll values, 0 to 59, repeat the move when it can be entered again.
  if (_parent->normalMoveState->CanEnterState() && Roll() <= 59) _parent->normalMoveState->ResetMove();
  else EndCurrentTask();
}

void AIControl::Alert(StateID stateID) {
  // Counts each alert, including those for states that set no flag. alertUltimateMove is not
  // raised by this method.
  ++alertsRaised;
  switch (stateID) {
    case StateID::AtkComboStateID: alertAtkCombo = true; break;
    case StateID::SuperMoveStateID: alertAtkStrong = true; break;
    case StateID::NormalMoveStateID: alertNormalMove = true; break;
    case StateID::CounterStateID: alertCounter = true; break;
    default: break;
  }
}

void AIControl::ResetAlertData() {
  alertAtkCombo = alertAtkStrong = alertNormalMove = alertCounter = alertUltimateMove = false;
}

}  // namespace ink
