#pragma once
// The player's states written so far: idle, KI charge (the fight opening uses
// it), dead and win. The other states are PlaceholderStates until their Parts land.
#include "battle/BasicState.h"

namespace ink {

class PlayerControl;

class PlayerState : public BasicState {
 public:
  PlayerState(StateID id, PlayerControl* parent) : BasicState(id), _parent(parent) {}

 protected:
  PlayerControl* _parent;
};

class PlayerIdleState final : public PlayerState {
 public:
  explicit PlayerIdleState(PlayerControl* p) : PlayerState(StateID::IdleStateID, p) {}
  const char* ClassName() const override { return "PlayerIdleState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
};

class PlayerChargeEnergyState final : public PlayerState {
 public:
  explicit PlayerChargeEnergyState(PlayerControl* p) : PlayerState(StateID::ChargeEnergyStateID, p) {}
  const char* ClassName() const override { return "PlayerChargeEnergyState"; }
  void EnterState() override;
  void ExcuseState() override;
  void CheckNextState() override;
  void ExitState() override;

  bool isActiveCharge = false;
  float waitTime = 0;
  bool isMaxKi = false;

 private:
  void Charge();
};

class PlayerDeadState final : public PlayerState {
 public:
  explicit PlayerDeadState(PlayerControl* p) : PlayerState(StateID::NullStateID, p) {}
  const char* ClassName() const override { return "PlayerDeadState"; }
  void EnterState() override;
};

class PlayerWinState final : public PlayerState {
 public:
  explicit PlayerWinState(PlayerControl* p) : PlayerState(StateID::NullStateID, p) {}
  const char* ClassName() const override { return "PlayerWinState"; }
  void EnterState() override;
};

}  // namespace ink
