#include "battle/player/PlayerControl.h"

#include "battle/BattleTrace.h"
#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/InGameManager.h"
#include "battle/PlaceholderState.h"
#include "battle/fighter/AudioHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle_ui/Hub.h"
#include "battle_ui/InGameGUI.h"
#include "data/ConfigDataManager.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(PlayerControl);

namespace {
GameManager* Match() { return GameManager::I(); }
}  // namespace

void PlayerControl::Update() {
  if (_isPause || !currentState) return;
  inputCtr->UpdateInput();
  currentState->ExcuseState();
  currentState->CheckNextState();
  UpdateInputNote();
}

void PlayerControl::InitFighter(std::vector<CharacterInfo> levelPowerInfo_) {
  const HeroDataRecord* hero = HeroRecord(Match()->player());
  Level = hero ? HeroLevel(*hero) : 0;
  levelPowerInfo = std::move(levelPowerInfo_);
  if (levelPowerInfo.empty()) {
    log::Error("{}: no stat asset given to the player's fighter", name());
    return;
  }
  trainingMode = Match()->gameMode == GameMode::TRANING;
  hub = InGameGUI::I()->p1Hub;
  MakeFighter("Player_");
  inputCtr = std::make_unique<InputManager>(&engine());
  MakeFSM();
}

void PlayerControl::MakeFSM() {
  idleState = std::make_unique<PlayerIdleState>(this);
  moveState = std::make_unique<PlaceholderState>(StateID::MoveStateID, "PlayerMoveState");
  for (size_t i = 0; i < 4; ++i)
    atkComboState[i] = std::make_unique<PlaceholderState>(StateID::AtkComboStateID, "PlayerAtkComboState");
  dashState = std::make_unique<PlaceholderState>(StateID::DashStateID, "PlayerDashState");
  blockState = std::make_unique<PlaceholderState>(StateID::BlockStateID, "PlayerBlockState");
  counterState = std::make_unique<PlaceholderState>(StateID::CounterStateID, "PlayerCounterState");
  chargeEnergyState = std::make_unique<PlayerChargeEnergyState>(this);
  normalMoveState = std::make_unique<PlaceholderState>(StateID::NormalMoveStateID, "PlayerNormalMoveState");
  ultimateMoveState = std::make_unique<PlaceholderState>(StateID::UltimateMoveStateID, "PlayerUltimateMoveState");
  ultraMoveState = std::make_unique<PlaceholderState>(StateID::UlTraMoveStateID, "PlayerUltraMoveState");
  superMoveState = std::make_unique<PlaceholderState>(StateID::SuperMoveStateID, "PlayerSuperMoveState");
  hitNormalState = std::make_unique<PlaceholderState>(StateID::HitNormalStateID, "PlayerHitNormalState");
  hitHardState = std::make_unique<PlaceholderState>(StateID::HitHardStateID, "PlayerHitHardState");
  deadState = std::make_unique<PlayerDeadState>(this);
  winState = std::make_unique<PlayerWinState>(this);
  LoadLevelPower();
  currentState = &nullState_;
}

void PlayerControl::LoadLevelPower() {
  GameManager* gm = Match();
  if (const HeroDataRecord* hero = HeroRecord(gm->player())) ChangeAnimationController(HeroSkin(*hero));
  const CharacterInfo& data = currentPowerData();
  maxKI = static_cast<float>(data.getMaxKI(Level));
  SetKI(gm->BoostKi ? maxKI : maxKI * 0.5f);
  const float m = gm->BoostHp ? 1.5f : 1.0f;
  maxHP = static_cast<int32_t>(m * static_cast<float>(data.getMaxHP(Level)));
  SetHP(maxHP);
  if (gm->gameMode == GameMode::SURVIVAL && gm->currentHP >= 1) SetHP(gm->currentHP * (gm->BoostHp ? 2 : 1));
  def = data.def;
  LoadStateData();
  gm->BoostKi = false;
  gm->BoostHp = false;
}

void PlayerControl::PowerUpLevel() {
  currentPowerLevel += 1;
  if (currentPowerLevel >= static_cast<int32_t>(levelPowerInfo.size())) {
    currentPowerLevel = static_cast<int32_t>(levelPowerInfo.size()) - 1;
    return;
  }
  const float m = Match()->BoostHp ? 1.5f : 1.0f;
  maxKI = static_cast<float>(currentPowerData().getMaxKI(Level));
  maxHP = static_cast<int32_t>(m * static_cast<float>(currentPowerData().getMaxHP(Level)));
  SetHP(maxHP + HP() - static_cast<int32_t>(m * static_cast<float>(previousPowerData().getMaxHP(Level))));
  def = currentPowerData().def;
  LoadStateData();
  if (auto* t = BattleTrace::Active()) t->Note(std::string("power_up ") + side() + " " + std::to_string(currentPowerLevel));
  if (audioHandle && !audioHandle->isMute) audioHandle->LoadAudio(currentPowerData().soundData);
}

void PlayerControl::LoadStateData() {
  BasicState* order[] = {idleState.get(),        moveState.get(),       atkComboState[0].get(), atkComboState[1].get(),
                         atkComboState[2].get(), atkComboState[3].get(), dashState.get(),       superMoveState.get(),
                         counterState.get(),     normalMoveState.get(),  ultimateMoveState.get(), ultraMoveState.get()};
  for (BasicState* s : order)
    if (s) s->LoadData();
  for (const HitData& h : currentPowerData().hitDataList)
    if (!h.hitFx.empty() && effectSpam) effectSpam->AddNewPrefab(h.hitFx, 1);
}

void PlayerControl::ChangeAnimationController(const std::string& skinName) {
  if (animator) animator->ChangeSkin(skinName);
}

void PlayerControl::StartFight() { ChangeState(idleState.get()); }

void PlayerControl::OnDead() {
  if (_isDead) return;  // a second blow to a fallen fighter must not end the battle twice
  if (auto* t = BattleTrace::Active()) t->Death(*this);
  InGameManager* battle = InGameManager::Find();
  if (battle && battle->RebornCounter < InGameManager::sMaxReborn) {
    ViewManager::I()->ShowRevive();
  } else {
    if (battle) battle->BattleEnd(false);
    InGameGUI::I()->ActEndFight(false);
    if (oppenent) oppenent->OnWin();
  }
  ChangeState(deadState.get());
  BaseCharacter::OnDead();
}

void PlayerControl::OnWin() { ChangeState(winState.get()); }

void PlayerControl::OnPause() {
  if (audioHandle) audioHandle->PauseSound(SoundIndex::None);
}

void PlayerControl::OnResume() {
  if (audioHandle) audioHandle->ResumeSound(SoundIndex::None);
}

}  // namespace ink
