#pragma once
// The player's fighter: the shared fighter (BaseCharacter and its states)
// whose decisions come from the controls (PlayerSide reads the InputManager
// once per frame). Its stats scale with the hero's level; the damage it takes
// with the story position or the tournament round.
#include <memory>
#include <string>

#include "battle/BaseCharacter.h"
#include "battle/player/InputManager.h"
#include "battle/player/PlayerSide.h"
#include "battle/states/FighterStates.h"

namespace ink {

// Damage a hit description deals to the player: grows with the story position
// (five-fold on the harder story difficulty), or with the tournament round.
int32_t getDamage_NPC(const HitData& hit, int32_t playerLevel);

class PlayerControl : public BaseCharacter {
 public:
  PlayerControl();
  ~PlayerControl() override;

  std::unique_ptr<InputManager> inputCtr;

  void InitFighter(std::vector<CharacterInfo> levelPowerInfo_) override;
  const char* sideName() const override { return "P1"; }

  float MaxKIOf(const CharacterInfo& data) const override;
  int32_t MaxHPOf(const CharacterInfo& data) const override;
  Vector2 MoveSpeed() const override;
  void LoadLevelPower() override;
  void OnGetDame(const HitData& hit, bool isHitBlock) override;
  void ChangeAnimationController(const std::string& skinName);

 protected:
  void DecideFightOnDeath() override;

 private:
  PlayerSide playerSide_;
};

}  // namespace ink
