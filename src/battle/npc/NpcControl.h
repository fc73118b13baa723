#pragma once
// The opponent's fighter: the shared fighter (BaseCharacter and its states)
// whose decisions come from its AIControl (NpcSide asks it at the states'
// fixed points). Its stats scale with the match situation (story position or
// tournament round); the damage it takes with the player's level and the power
// boost. It never alerts the player's fighter.
#include <memory>

#include "battle/BaseCharacter.h"
#include "battle/npc/NpcSide.h"
#include "battle/states/FighterStates.h"

namespace ink {

class AIControl;

class NpcControl : public BaseCharacter {
 public:
  NpcControl();
  ~NpcControl() override;

  AIControl* aiControl = nullptr;
  bool isBoosterPower = false;

  void InitFighter(std::vector<CharacterInfo> levelPowerInfo_) override;
  void AlertAI(StateID stateID) override;
  void AlertUltimateMove() override;
  const char* sideName() const override { return "P2"; }

  bool IsMaxKi() const { return KI() == maxKI; }
  Vector2 GetSkillDirection() const { return GetOpDirection(); }

  float MaxKIOf(const CharacterInfo& data) const override;
  int32_t MaxHPOf(const CharacterInfo& data) const override;
  Vector2 MoveSpeed() const override;
  void LoadLevelPower() override;
  void OnGetDame(const HitData& hitData, bool blocked) override;

  // Opponent stats of the current power level in the current match situation.
  int32_t getMaxHP_NPC() const { return MaxHPOf(currentPowerData()); }
  float getMaxKI_NPC() const { return MaxKIOf(currentPowerData()); }
  float getMoveSpeed_X_NPC() const;
  float getMoveSpeed_Y_NPC() const;

 protected:
  void DecideFightOnDeath() override;

 private:
  NpcSide npcSide_;
};

}  // namespace ink
