#pragma once
// The opponent's fighter: the same model as the player's, steered by AIControl
// instead of the controls. It never alerts the player's fighter.
#include <array>
#include <memory>

#include "battle/BaseCharacter.h"
#include "battle/npc/NpcStates.h"

namespace ink {

class AIControl;

class NpcControl : public BaseCharacter {
 public:
  std::unique_ptr<NPCIdleState> idleState;
  std::unique_ptr<BasicState> moveState;
  std::array<std::unique_ptr<BasicState>, 4> atkComboState;
  int32_t currentAtkIndex = 0;
  std::unique_ptr<BasicState> dashState;
  std::unique_ptr<BasicState> blockState;
  std::unique_ptr<BasicState> counterState;
  std::unique_ptr<NPCChargeEnergyState> chargeEnergyState;
  std::unique_ptr<BasicState> normalMoveState;
  std::unique_ptr<BasicState> ultimateMoveState;
  std::unique_ptr<BasicState> ultraMoveState;
  std::unique_ptr<BasicState> superMoveState;
  std::unique_ptr<BasicState> hitNormalState;
  std::unique_ptr<BasicState> hitHardState;
  std::unique_ptr<NPCDeadState> deadState;
  std::unique_ptr<NPCWinState> winState;
  AIControl* aiControl = nullptr;
  bool isBoosterPower = false;

  void Update() override;

  void InitFighter(std::vector<CharacterInfo> levelPowerInfo_) override;
  void StartFight() override;
  void OnDead() override;
  void OnWin() override;
  void OnPause() override;
  void OnResume() override;
  void AlertAI(StateID stateID) override;
  void AlertUltimateMove() override;
  const char* side() const override { return "P2"; }

  // As the player's, without alerting anybody.
  void ChangeState(BasicState* state) { SwitchState(state, false); }
  bool IsMaxKi() const { return KI() == maxKI; }
  void LoadLevelPower();
  void PowerUpLevel();
  void LoadStateData();

  // Opponent stats of the current power level in the current match situation.
  int32_t getMaxHP_NPC() const { return MaxHPFor(currentPowerData()); }
  float getMaxKI_NPC() const { return MaxKIFor(currentPowerData()); }
  float getMoveSpeed_X_NPC() const;
  float getMoveSpeed_Y_NPC() const;

 private:
  void MakeFSM();
  int32_t MaxHPFor(const CharacterInfo& data) const;
  float MaxKIFor(const CharacterInfo& data) const;
};

}  // namespace ink
