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
  std::unique_ptr<NPCMoveState> moveState;
  std::array<std::unique_ptr<NPCAtkComboState>, 4> atkComboState;
  int32_t currentAtkIndex = 0;
  std::unique_ptr<NPCDashState> dashState;
  std::unique_ptr<NPCBlockState> blockState;
  std::unique_ptr<NPCCounterState> counterState;
  std::unique_ptr<NPCChargeEnergyState> chargeEnergyState;
  std::unique_ptr<NPCNormalMoveState> normalMoveState;
  std::unique_ptr<NPCUltimateMoveState> ultimateMoveState;
  std::unique_ptr<NPCUltraMoveState> ultraMoveState;
  std::unique_ptr<NPCSuperMoveState> superMoveState;
  std::unique_ptr<NPCHitNormalState> hitNormalState;
  std::unique_ptr<NPCHitHardState> hitHardState;
  std::unique_ptr<NPCDeadState> deadState;
  std::unique_ptr<NPCWinState> winState;
  AIControl* aiControl = nullptr;
  bool isBoosterPower = false;

  NpcControl() { canBeAtkCombo = true; }

  void Update() override;

  void InitFighter(std::vector<CharacterInfo> levelPowerInfo_) override;
  void StartFight() override;
  void OnGetHit(const HitData& hitData, Vector3 position) override;
  void hitOpponent(Vector3 position) override;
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
  void OnGetDame(const HitData& hitData, bool blocked);
  Vector2 GetSkillDirection() const { return GetOpDirection(); }

  // Opponent stats of the current power level in the current match situation.
  int32_t getMaxHP_NPC() const { return MaxHPFor(currentPowerData()); }
  float getMaxKI_NPC() const { return MaxKIFor(currentPowerData()); }
  float getMoveSpeed_X_NPC() const;
  float getMoveSpeed_Y_NPC() const;

  // Movement through the arena: clamped to its bounds; `attack` also stops at
  // the opponent's body. Returns the velocity actually moved (units/s).
  Vector2 MoveBy(Vector2 delta, bool attack = false);
  // Where a teleport-dash lands next to the opponent.
  Vector2 CalDashPosition(Vector2 target) const;
  // Drawing order of the figure: 0 while being hit, 1 otherwise (the player's is 2).
  int32_t spriteOrder = 1;
  void SetSpriteOrder(int32_t order) { spriteOrder = order; }
  bool landedThisFrame() const;
  bool touchingSide() const;
  bool touchingSky() const;

 private:
  void MakeFSM();
  int32_t MaxHPFor(const CharacterInfo& data) const;
  float MaxKIFor(const CharacterInfo& data) const;
  // Stand-in for the attack box component on templates without one: once per
  // arming by the "Hit" animation event, checks whether the box reaches the
  // opponent's body and delivers the hit.

};

}  // namespace ink
