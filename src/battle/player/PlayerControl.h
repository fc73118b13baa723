#pragma once
// The player's fighter: owns one object per state, samples the controls once
// per frame, lets the current state act and choose the next one.
#include <array>
#include <memory>

#include "battle/BaseCharacter.h"
#include "battle/player/InputManager.h"
#include "battle/player/PlayerStates.h"

namespace ink {

class PlayerControl : public BaseCharacter {
 public:
  std::unique_ptr<InputManager> inputCtr;
  std::unique_ptr<PlayerIdleState> idleState;
  std::unique_ptr<BasicState> moveState;
  std::array<std::unique_ptr<BasicState>, 6> atkComboState;  // 0-3 hold the combo steps
  std::unique_ptr<BasicState> dashState;
  std::unique_ptr<BasicState> blockState;
  std::unique_ptr<BasicState> counterState;
  std::unique_ptr<PlayerChargeEnergyState> chargeEnergyState;
  std::unique_ptr<BasicState> normalMoveState;
  std::unique_ptr<BasicState> ultimateMoveState;
  std::unique_ptr<BasicState> ultraMoveState;
  std::unique_ptr<BasicState> superMoveState;
  std::unique_ptr<BasicState> hitNormalState;
  std::unique_ptr<BasicState> hitHardState;
  std::unique_ptr<PlayerDeadState> deadState;
  std::unique_ptr<PlayerWinState> winState;

  void Update() override;

  void InitFighter(std::vector<CharacterInfo> levelPowerInfo_) override;
  void StartFight() override;
  void OnDead() override;
  void OnWin() override;
  void OnPause() override;
  void OnResume() override;
  const char* side() const override { return "P1"; }

  // The only state transition: exit, enter, then the opponent's AlertAI. Ignored once dead.
  void ChangeState(BasicState* nextState) { SwitchState(nextState, true); }

  void LoadLevelPower();
  void PowerUpLevel();
  void LoadStateData();
  void ChangeAnimationController(const std::string& skinName);
  void UpdateInputNote() {}  // control lock display comes with the touch controls

 private:
  void MakeFSM();
};

}  // namespace ink
