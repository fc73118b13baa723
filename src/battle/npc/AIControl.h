#pragma once
// The opponent's task-based AI: one intention (the current task), chosen and
// chained by independent percentage rolls against one row of the AI table, and
// five one-frame alerts raised by the player's state changes.
#include <functional>

#include "battle/StateID.h"
#include "data/ConfigRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace ink {

class BasicState;
class MapInfo;
class NpcControl;
class Transform;

enum class TaskIndex : int32_t {
  None = 0,
  WantToAtk = 1,
  WantToStrongAtk = 2,
  WantToCounter = 3,
  WantToUltimateMove = 4,
  WantToTransform = 5,
  WantToChargeEnergy = 6,
  WantToNormalMove = 7,
  WantToUltraMove = 8,
};

const char* TaskName(TaskIndex t);

class AIControl : public Component {
 public:
  NpcControl* _parent = nullptr;
  Transform* _mTrans = nullptr;
  MapInfo* _currentMap = nullptr;
  ConfigAIRecord aiParam;
  TaskIndex currentTask = TaskIndex::None;
  bool isChangingState = false;
  SequenceHandle pendingSequence;
  bool alertNormalMove = false;
  bool alertUltimateMove = false;
  bool alertAtkCombo = false;
  bool alertAtkStrong = false;
  bool alertCounter = false;

  bool initialised = false;
  int alertsRaised = 0;  // every Alert call, kept across frames (tests, traces)

  // Tests replace the dice: returns the next roll in 0..99.
  std::function<int()> rollSource;

  void InitData();
  Sequence ExecuteState(BasicState* nextState, float delay);
  void ForceExecuteState(BasicState* state);
  void ForceChangeTask(TaskIndex task);
  void EndCurrentTask();
  void CompleteTask();
  void ForceStopTask();
  void GetNewTask();
  TaskIndex ChooseMeleeTask();

  void IdleStateThinking();
  void MoveStateThinking();
  void ChargeEnergyStateThinking(bool isMaxKi);
  void BlockStateThinking();
  void AtkComboThinking(int comboIndex, bool isHitOp, bool isHitGuard);
  void DashAtkThinging();
  void StrongAtkThinging();
  void CounterThinging();
  void NormalMoveThinging();

  void Alert(StateID stateID);
  void AlertUltimateMove() { alertUltimateMove = true; }
  void ResetAlertData();

  float GetOpDistance() const;
  // A fresh roll r in 0..99.
  int Roll();
  bool RollPass(int32_t rate) { return Roll() < rate; }

 private:
  // Starts the delayed change to state after delay seconds, kept as the pending sequence.
  void DelayedChange(BasicState* state, float delay);
  // "block t": extend the block and enter it now.
  void Block(float seconds);
  // Rules shared by the move and charge thinking; true when one acted.
  bool ReactToAlerts(float d);
};

}  // namespace ink
