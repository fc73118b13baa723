/*
 * Builds the AI-driven fighter and scales its numbers to the match. The constructor plugs in the
 * side object and the step variants; InitFighter then stores the power levels, finds the AIControl
 * and only after that builds the fighter and its state machine. The stat getters work from the
 * current match inputs at the time of the call, while LoadLevelPower stores the maxima. Alerts are
 * passed on to the AI and dropped when there is none.
 */
#include "battle/npc/NpcControl.h"

#include <algorithm>

#include "battle/BattleEvents.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/npc/AIControl.h"
#include "battle/stats/OpponentStats.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(NpcControl);

NpcControl::NpcControl() : npcSide_(*this) {
  canBeAtkCombo = true;
  SetSide(&npcSide_, 1);
  // The opponent's own small steps (see StepVariant).
  variant.inclusiveTimes = variant.teleportThroughMover = true;
  variant.chargeCountsFirst = variant.chargeStopsAtMax = true;
  variant.speedRounding = variant.superAimsAtOpponent = variant.superKeepsGoing = true;
  variant.counterCatchesOnce = variant.leftHandFirst = variant.blastSpawnsLate = true;
  variant.blockLetsBreakersThrough = variant.ultraAimsAtEntry = true;
}

NpcControl::~NpcControl() = default;

void NpcControl::InitFighter(std::vector<CharacterInfo> levelPowerInfo_) {
  levelPowerInfo = std::move(levelPowerInfo_);
  if (levelPowerInfo.empty()) {
    log::Error("{}: no stat asset given to the opponent", name());
    return;
  }
  GameManager* gm = GameManager::I();
  trainingMode = gm->gameMode == GameMode::TRANING;
  aiControl = GetComponent<AIControl>();
  if (aiControl) aiControl->InitData();
  else log::Error("{}: the opponent template has no AIControl", name());
  MakeFighter("NPC_");
  MakeFSM("NPC");
  isBoosterPower = gm->BoostPower;
  // The boost is used up here: the fighter keeps its own copy and the manager's flag is cleared,
  // so a later fighter gets it only if it is set again.
  if (isBoosterPower) gm->BoostPower = false;
}

float NpcControl::MaxKIOf(const CharacterInfo& data) const { return data.getMaxKI_NPC(CurrentOpponentStatInputs()); }
int32_t NpcControl::MaxHPOf(const CharacterInfo& data) const { return data.getMaxHP_NPC(CurrentOpponentStatInputs()); }

float NpcControl::getMoveSpeed_X_NPC() const { return currentPowerData().getMoveSpeed_X_NPC(CurrentOpponentStatInputs()); }
float NpcControl::getMoveSpeed_Y_NPC() const { return currentPowerData().getMoveSpeed_Y_NPC(CurrentOpponentStatInputs()); }
Vector2 NpcControl::MoveSpeed() const { return {getMoveSpeed_X_NPC(), getMoveSpeed_Y_NPC()}; }

void NpcControl::LoadLevelPower() {
  if (animator) animator->ChangeSkin(currentPowerData().animatorController);
  maxKI = getMaxKI_NPC();
  SetKI(0);
  maxHP = getMaxHP_NPC();
  SetHP(maxHP);
  def = currentPowerData().def;
  LoadStateData();
}

void NpcControl::OnGetDame(const HitData& hitData, bool blocked) {
  // The block cut comes before the boost, and the fraction is dropped last. A blocked hit of 40
  // becomes 4, with the boost 5.2, and takes 5 HP. The floor of 1 means a blocked hit of 3 (0.3)
  // still costs 1 HP. In training the method returns before HP changes.
  float damage = static_cast<float>(hitData.getDamage(oppenent ? oppenent->Level : 0));
  if (blocked) damage *= 0.1f;
  if (trainingMode) return;
  if (isBoosterPower) damage *= 1.3f;
  const int32_t d = static_cast<int32_t>(std::max(damage, 1.0f));
  SetHP(HP() - d);
}

void NpcControl::DecideFightOnDeath() {
  GameManager* gm = GameManager::I();
  if (gm->gameMode == GameMode::SURVIVAL && !gm->CheckEndSurvivalMode()) {
    events().RunOpponentDown(*this);  // the next opponent of the run comes in
  } else {
    if (oppenent) oppenent->OnWin();
    if (InGameManager* battle = InGameManager::Find()) battle->BattleEnd(true);
  }
  if (aiControl) aiControl->ForceStopTask();
}

void NpcControl::AlertAI(StateID stateID) {
  if (aiControl) aiControl->Alert(stateID);
}

void NpcControl::AlertUltimateMove() {
  if (aiControl) aiControl->AlertUltimateMove();
}

}  // namespace ink
