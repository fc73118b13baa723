#include "battle/npc/NpcControl.h"

#include <algorithm>

#include "battle/BattleTrace.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/PlaceholderState.h"
#include "battle/fighter/AudioHandle.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/npc/AIControl.h"
#include "battle/stats/OpponentStats.h"
#include "battle_ui/Hub.h"
#include "battle_ui/InGameGUI.h"
#include "meta/SelectMapView.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(NpcControl);

void NpcControl::Update() {
  if (!currentState) return;
  currentState->ExcuseState();
  currentState->CheckNextState();
  if (aiControl) aiControl->ResetAlertData();
}

void NpcControl::InitFighter(std::vector<CharacterInfo> levelPowerInfo_) {
  levelPowerInfo = std::move(levelPowerInfo_);
  if (levelPowerInfo.empty()) {
    log::Error("{}: no stat asset given to the opponent", name());
    return;
  }
  GameManager* gm = GameManager::I();
  trainingMode = gm->gameMode == GameMode::TRANING;
  hub = InGameGUI::I()->p2Hub;
  aiControl = GetComponent<AIControl>();
  if (aiControl) aiControl->InitData();
  else log::Error("{}: the opponent template has no AIControl", name());
  MakeFighter("NPC_");
  MakeFSM();
  isBoosterPower = gm->BoostPower;
  if (isBoosterPower) gm->BoostPower = false;
}

void NpcControl::MakeFSM() {
  idleState = std::make_unique<NPCIdleState>(this);
  moveState = std::make_unique<PlaceholderState>(StateID::MoveStateID, "NPCMoveState");
  for (auto& s : atkComboState) s = std::make_unique<PlaceholderState>(StateID::AtkComboStateID, "NPCAtkComboState");
  dashState = std::make_unique<PlaceholderState>(StateID::DashStateID, "NPCDashState");
  blockState = std::make_unique<PlaceholderState>(StateID::BlockStateID, "NPCBlockState");
  counterState = std::make_unique<PlaceholderState>(StateID::CounterStateID, "NPCCounterState");
  chargeEnergyState = std::make_unique<NPCChargeEnergyState>(this);
  normalMoveState = std::make_unique<PlaceholderState>(StateID::NormalMoveStateID, "NPCNormalMoveState");
  ultimateMoveState = std::make_unique<PlaceholderState>(StateID::UltimateMoveStateID, "NPCUltimateMoveState");
  ultraMoveState = std::make_unique<PlaceholderState>(StateID::UlTraMoveStateID, "NPCUltraMoveState");
  superMoveState = std::make_unique<PlaceholderState>(StateID::SuperMoveStateID, "NPCSuperMoveState");
  hitNormalState = std::make_unique<PlaceholderState>(StateID::HitNormalStateID, "NPCHitNormalState");
  hitHardState = std::make_unique<PlaceholderState>(StateID::HitHardStateID, "NPCHitHardState");
  deadState = std::make_unique<NPCDeadState>(this);
  winState = std::make_unique<NPCWinState>(this);
  LoadLevelPower();
  currentState = &nullState_;
}

int32_t NpcControl::MaxHPFor(const CharacterInfo& data) const { return data.getMaxHP_NPC(CurrentOpponentStatInputs()); }

float NpcControl::MaxKIFor(const CharacterInfo& data) const { return data.getMaxKI_NPC(CurrentOpponentStatInputs()); }

float NpcControl::getMoveSpeed_X_NPC() const { return currentPowerData().getMoveSpeed_X_NPC(CurrentOpponentStatInputs()); }
float NpcControl::getMoveSpeed_Y_NPC() const { return currentPowerData().getMoveSpeed_Y_NPC(CurrentOpponentStatInputs()); }

void NpcControl::LoadLevelPower() {
  if (animator) animator->ChangeSkin(currentPowerData().animatorController);
  maxKI = getMaxKI_NPC();
  SetKI(0);
  maxHP = getMaxHP_NPC();
  SetHP(maxHP);
  def = currentPowerData().def;
  LoadStateData();
}

void NpcControl::PowerUpLevel() {
  const CharacterInfo& before = currentPowerData();
  if (currentPowerLevel + 1 >= static_cast<int32_t>(levelPowerInfo.size())) return;
  currentPowerLevel += 1;
  if (animator && currentPowerData().animatorController != before.animatorController)
    animator->ChangeSkin(currentPowerData().animatorController);
  maxKI = getMaxKI_NPC();
  SetKI(KI());
  maxHP = getMaxHP_NPC();
  SetHP(maxHP + HP() - MaxHPFor(previousPowerData()));
  def = currentPowerData().def;
  LoadStateData();
  if (audioHandle && !audioHandle->isMute) audioHandle->LoadAudio(currentPowerData().soundData);
}

void NpcControl::LoadStateData() {
  BasicState* order[] = {idleState.get(),        moveState.get(),        atkComboState[0].get(), atkComboState[1].get(),
                         atkComboState[2].get(), atkComboState[3].get(), dashState.get(),        superMoveState.get(),
                         counterState.get(),     normalMoveState.get(),  ultimateMoveState.get(), ultraMoveState.get()};
  for (BasicState* s : order)
    if (s) s->LoadData();
}

void NpcControl::StartFight() { ChangeState(idleState.get()); }

void NpcControl::OnDead() {
  if (_isDead) return;  // a second blow to a fallen fighter must not end the battle twice
  if (auto* t = BattleTrace::Active()) t->Death(*this);
  GameManager* gm = GameManager::I();
  if (gm->gameMode == GameMode::SURVIVAL && !gm->CheckEndSurvivalMode()) {
    InGameGUI::I()->ActShowNewEnemy();
  } else {
    if (oppenent) oppenent->OnWin();
    if (InGameManager* battle = InGameManager::Find()) battle->BattleEnd(true);
    InGameGUI::I()->ActEndFight(true);
  }
  ChangeState(deadState.get());
  BaseCharacter::OnDead();
}

void NpcControl::OnWin() {
  if (!_isDead) ChangeState(winState.get());
}

void NpcControl::OnPause() {
  if (audioHandle && !audioHandle->isMute) audioHandle->PauseSound(SoundIndex::None);
}

void NpcControl::OnResume() {
  if (audioHandle && !audioHandle->isMute) audioHandle->ResumeSound(SoundIndex::None);
}

void NpcControl::AlertAI(StateID stateID) {
  if (!aiControl) return;
  ++aiControl->alertsRaised;
  switch (stateID) {
    case StateID::AtkComboStateID: aiControl->alertAtkCombo = true; break;
    case StateID::SuperMoveStateID: aiControl->alertAtkStrong = true; break;
    case StateID::NormalMoveStateID: aiControl->alertNormalMove = true; break;
    case StateID::CounterStateID: aiControl->alertCounter = true; break;
    default: break;
  }
}

void NpcControl::AlertUltimateMove() {
  if (aiControl) aiControl->alertUltimateMove = true;
}

}  // namespace ink
