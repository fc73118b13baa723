#pragma once
// The player's fighter: owns one object per state, samples the controls once
// per frame, lets the current state act and choose the next one.
#include <array>
#include <memory>
#include <set>
#include <string>

#include "battle/BaseCharacter.h"
#include "battle/player/InputManager.h"
#include "battle/player/PlayerStates.h"

namespace ink {

// Damage a hit description deals to the player: grows with the story position
// (five-fold on the harder story difficulty), or with the tournament round.
int32_t getDamage_NPC(const HitData& hit, int32_t playerLevel);

class PlayerControl : public BaseCharacter {
 public:
  std::unique_ptr<InputManager> inputCtr;
  std::unique_ptr<PlayerIdleState> idleState;
  std::unique_ptr<PlayerMoveState> moveState;
  std::array<std::unique_ptr<PlayerAtkComboState>, 6> atkComboState;  // 0-3 hold the combo steps
  std::unique_ptr<PlayerDashState> dashState;
  std::unique_ptr<PlayerBlockState> blockState;
  std::unique_ptr<PlayerCounterState> counterState;
  std::unique_ptr<PlayerChargeEnergyState> chargeEnergyState;
  std::unique_ptr<PlayerNormalMoveState> normalMoveState;
  std::unique_ptr<PlayerUltimateMoveState> ultimateMoveState;
  std::unique_ptr<PlayerUltraMoveState> ultraMoveState;
  std::unique_ptr<PlayerSuperMoveState> superMoveState;
  std::unique_ptr<PlayerHitNormalState> hitNormalState;
  std::unique_ptr<PlayerHitHardState> hitHardState;
  std::unique_ptr<PlayerDeadState> deadState;
  std::unique_ptr<PlayerWinState> winState;

  void Update() override;

  void InitFighter(std::vector<CharacterInfo> levelPowerInfo_) override;
  void StartFight() override;
  void OnGetHit(const HitData& hit, Vector3 position) override;
  void hitOpponent(Vector3 position) override;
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

  // Steps of the hit intake.
  void OnGetNormalHit(const HitData& hit, Vector3 position);
  void OnGetHardHit(const HitData& hit, Vector3 position);
  void OnGetBrokenHit(const HitData& hit, Vector3 position);
  void OnGetDame(const HitData& hit, bool isHitBlock);

  // Effects and skill objects from the battle's effect pool, placed at pos with
  // their right axis along right (unchanged for a zero vector). An empty or
  // unknown template spawns nothing (an unknown one is logged once).
  GameObject* SpawnFx(const std::string& prefab, Vector3 pos, Vector2 right);
  void DespawnFx(GameObject* obj);
  void RegisterFx(const std::string& prefab, int preload);

 private:
  void MakeFSM();
  void HitIntake(const HitData& hit, Vector3 position, BasicState* reaction, bool counterFx);
  void EnterReaction(const HitData& hit, BasicState* reaction);
  std::set<std::string> missingFx_;
};

}  // namespace ink
