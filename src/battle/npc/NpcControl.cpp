#include "battle/npc/NpcControl.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleTrace.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/MapInfo.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/AudioHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/FighterMoveController2D.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/npc/AIControl.h"
#include "battle/stats/OpponentStats.h"
#include "battle_ui/Hub.h"
#include "battle_ui/InGameGUI.h"
#include "data/ContentResources.h"
#include "data/GameConfig.h"
#include "data/ReloadStateParam.h"
#include "meta/SelectMapView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

REGISTER_COMPONENT(NpcControl);

namespace {
// Teleport distance from the opponent when no movement controller is present.
constexpr float kDashOffset = 20;
}  // namespace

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
  moveState = std::make_unique<NPCMoveState>(this);
  for (size_t i = 0; i < atkComboState.size(); ++i)
    atkComboState[i] = std::make_unique<NPCAtkComboState>(this, static_cast<int>(i));
  dashState = std::make_unique<NPCDashState>(this);
  blockState = std::make_unique<NPCBlockState>(this);
  counterState = std::make_unique<NPCCounterState>(this);
  chargeEnergyState = std::make_unique<NPCChargeEnergyState>(this);
  normalMoveState = std::make_unique<NPCNormalMoveState>(this);
  ultimateMoveState = std::make_unique<NPCUltimateMoveState>(this);
  ultraMoveState = std::make_unique<NPCUltraMoveState>(this);
  superMoveState = std::make_unique<NPCSuperMoveState>(this);
  hitNormalState = std::make_unique<NPCHitNormalState>(this);
  hitHardState = std::make_unique<NPCHitHardState>(this);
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
  if (currentPowerLevel + 1 >= static_cast<int32_t>(levelPowerInfo.size())) return;
  const int32_t oldMaxHP = getMaxHP_NPC();
  const std::string oldSkin = currentPowerData().animatorController;
  currentPowerLevel += 1;
  if (animator && currentPowerData().animatorController != oldSkin) animator->ChangeSkin(currentPowerData().animatorController);
  maxKI = getMaxKI_NPC();
  SetKI(KI());
  maxHP = getMaxHP_NPC();
  SetHP(maxHP + HP() - oldMaxHP);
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
  // Hit effects go into the effect pool when their templates exist; a missing
  // one is a content problem reported by --check-content, not a fight error.
  SpawnPool* pool = Pools().FindPool(GameConfig::EFFECT_POOL_NAME);
  if (!pool) return;
  for (const HitData& h : currentPowerData().hitDataList)
    if (!h.hitFx.empty() && !pool->HasTemplate(h.hitFx) && ContentResources(engine()).Exists(h.hitFx))
      pool->AddTemplate(h.hitFx, 1);
}

void NpcControl::StartFight() { ChangeState(idleState.get()); }

Vector2 NpcControl::MoveBy(Vector2 delta, bool attack) {
  if (!moveHandler) {
    transform()->Translate({delta.x, delta.y, 0});
    const float dt = engine().time().deltaTime;
    return dt > 0 ? delta / dt : Vector2{0, 0};
  }
  if (attack) moveHandler->moveATK(delta);
  else moveHandler->move(delta);
  return moveHandler->velocity;
}

Vector2 NpcControl::CalDashPosition(Vector2 target) const {
  return moveHandler ? moveHandler->CalDashPosition(target) : Vector2{kDashOffset, 0};
}

bool NpcControl::landedThisFrame() const { return moveHandler && moveHandler->becameGroundedThisFrame(); }
bool NpcControl::touchingSide() const { return moveHandler && moveHandler->hitWall(); }
bool NpcControl::touchingSky() const { return moveHandler && moveHandler->hitSky(); }

void NpcControl::hitOpponent(Vector3 position) {
  if (!oppenent) return;
  if (stateID() == StateID::SuperMoveStateID && oppenent->stateID() == StateID::AtkComboStateID) return;
  const HitData* hit = GetHitData(currentHitDataIndex);
  if (!hit) {
    log::Error("{}: no hit data for index {} ({})", name(), static_cast<int>(currentHitDataIndex),
               HitIndexName(currentHitDataIndex));
    return;
  }
  const bool countered =
      oppenent->canCounterAtk && oppenent->stateID() == StateID::CounterStateID && hit->canCounter;
  if (!countered) {
    if (oppenent->stateID() == StateID::BlockStateID && !hit->canBreakBlock) {
      AtkReloadParam blocked(false, true);
      currentState->ReloadState(&blocked);
      if (stateID() == StateID::AtkComboStateID) PlaySound(SoundIndex::HIT_3);
    } else {
      PlaySound(hit->hitSound);
      if (stateID() == StateID::AtkComboStateID) {
        AtkReloadParam landed(true, false);
        currentState->ReloadState(&landed);
      }
    }
  }
  if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH) currentState->ReloadState(nullptr);
  oppenent->OnGetHit(*hit, position);
}

void NpcControl::OnGetDame(const HitData& hitData, bool blocked) {
  float damage = static_cast<float>(hitData.getDamage(oppenent ? oppenent->Level : 0));
  if (blocked) damage *= 0.1f;
  if (trainingMode) return;
  if (isBoosterPower) damage *= 1.3f;
  const int32_t d = static_cast<int32_t>(std::max(damage, 1.0f));
  SetHP(HP() - d);
}

void NpcControl::OnGetHit(const HitData& hitData, Vector3 /*position*/) {
  if (_isDead) return;
  const int32_t before = HP();
  const char* result = "hit";
  const StateID now = stateID();
  const bool broken = hitData.hitType == HitType::Broken;
  if (!broken && now == StateID::BlockStateID && !hitData.canBreakBlock) {
    result = "blocked";
    OnGetDame(hitData, true);
    if (!_isDead) currentState->ReloadState(nullptr);
  } else if (!broken && canCounterAtk && now == StateID::CounterStateID && hitData.canCounter) {
    result = "countered";
    if (const HitData* c = GetHitData(HitDataIndexName::COUNTER)) {
      if (oppenent) oppenent->OnGetHit(*c, Vector3{0, 0, 0});
    } else {
      log::Error("{}: no hit data for index {} ({})", name(), static_cast<int>(HitDataIndexName::COUNTER), "COUNTER");
    }
    currentState->ReloadState(nullptr);
  } else {
    OnGetDame(hitData, false);
    if (!_isDead) {
      const bool hard = hitData.hitType == HitType::Hard;
      if (hard) {
        hitHardState->hitData = hitData;
        if (now == StateID::HitHardStateID) hitHardState->ReloadState(nullptr);
        else ChangeState(hitHardState.get());
      } else {
        hitNormalState->hitData = hitData;
        if (now == StateID::HitNormalStateID) hitNormalState->ReloadState(nullptr);
        else ChangeState(hitNormalState.get());
      }
    }
  }
  if (auto* t = BattleTrace::Active()) t->Hit(*this, static_cast<int>(hitData.index), before - HP(), result);
  if (hitData.hitDirection != HitDirection::None && CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeShort();
}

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
  if (aiControl) aiControl->ForceStopTask();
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
  if (aiControl) aiControl->Alert(stateID);
}

void NpcControl::AlertUltimateMove() {
  if (aiControl) aiControl->AlertUltimateMove();
}

}  // namespace ink
