#pragma once
// The opponent's states written so far: idle, KI charge, dead and win. The
// others are PlaceholderStates until their Parts land.
#include "battle/BasicState.h"

namespace ink {

class NpcControl;

class NpcState : public BasicState {
 public:
  NpcState(StateID id, NpcControl* parent) : BasicState(id), _parent(parent) {}

 protected:
  NpcControl* _parent;
};

class NPCIdleState final : public NpcState {
 public:
  explicit NPCIdleState(NpcControl* p) : NpcState(StateID::IdleStateID, p) {}
  const char* ClassName() const override { return "NPCIdleState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
};

class NPCChargeEnergyState final : public NpcState {
 public:
  explicit NPCChargeEnergyState(NpcControl* p) : NpcState(StateID::ChargeEnergyStateID, p) {}
  const char* ClassName() const override { return "NPCChargeEnergyState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  bool isActiveCharge = false;
  float waitTime = 0;
  bool isMaxKi = false;
};

class NPCDeadState final : public NpcState {
 public:
  explicit NPCDeadState(NpcControl* p) : NpcState(StateID::NullStateID, p) {}
  const char* ClassName() const override { return "NPCDeadState"; }
  void EnterState() override;
};

class NPCWinState final : public NpcState {
 public:
  explicit NPCWinState(NpcControl* p) : NpcState(StateID::NullStateID, p) {}
  const char* ClassName() const override { return "NPCWinState"; }
  void EnterState() override;
};

}  // namespace ink
