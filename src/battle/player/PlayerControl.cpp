#include "battle/player/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleTrace.h"
#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/InGameManager.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/FighterMoveController2D.h"
#include "data/GameConfig.h"
#include "data/ReloadStateParam.h"
#include "meta/SelectMapView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ResourceStore.h"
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
  moveState = std::make_unique<PlayerMoveState>(this);
  for (int i = 0; i < 4; ++i) atkComboState[static_cast<size_t>(i)] = std::make_unique<PlayerAtkComboState>(this, i);
  dashState = std::make_unique<PlayerDashState>(this);
  blockState = std::make_unique<PlayerBlockState>(this);
  counterState = std::make_unique<PlayerCounterState>(this);
  chargeEnergyState = std::make_unique<PlayerChargeEnergyState>(this);
  normalMoveState = std::make_unique<PlayerNormalMoveState>(this);
  ultimateMoveState = std::make_unique<PlayerUltimateMoveState>(this);
  ultraMoveState = std::make_unique<PlayerUltraMoveState>(this);
  superMoveState = std::make_unique<PlayerSuperMoveState>(this);
  hitNormalState = std::make_unique<PlayerHitNormalState>(this);
  hitHardState = std::make_unique<PlayerHitHardState>(this);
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
    if (!h.hitFx.empty()) RegisterFx(h.hitFx, 1);
}

void PlayerControl::ChangeAnimationController(const std::string& skinName) {
  if (animator) animator->ChangeSkin(skinName);
}

void PlayerControl::StartFight() { ChangeState(idleState.get()); }

void PlayerControl::OnDead() {
  if (_isDead) return;  // a second blow to a fallen fighter must not end the battle twice
  if (auto* t = BattleTrace::Active()) t->Death(*this);
  InGameManager* battle = InGameManager::Find();
  // The revive offer needs its popup; a game without one yet goes straight to the loss.
  if (battle && battle->RebornCounter < InGameManager::sMaxReborn && ViewManager::I()->CanShowRevive()) {
    ViewManager::I()->ShowRevive();
  } else {
    if (battle) battle->BattleEnd(false);
    InGameGUI::I()->ActEndFight(false);
    if (oppenent) oppenent->OnWin();
  }
  ChangeState(deadState.get());
  BaseCharacter::OnDead();
}

// ---- hits

int32_t getDamage_NPC(const HitData& hit, int32_t playerLevel) {
  GameManager* gm = GameManager::Exists() ? GameManager::I() : nullptr;
  if (gm && gm->gameMode == GameMode::TOURNAMENT) {
    // The round factor comes with the tournament; until then the later-round rule.
    return static_cast<int32_t>(static_cast<float>(hit.dame) * static_cast<float>(playerLevel) * 0.1f +
                                static_cast<float>(hit.dame));
  }
  const int32_t map = SelectMapView::MapSelected;
  const int32_t S = SelectMapView::LevelSelected + GameManager::kLevelsPerMapFactor * map;
  int32_t d = hit.dame + static_cast<int32_t>((static_cast<float>(map) * 0.1f + 0.08f) *
                                              static_cast<float>(S * hit.dame));
  if (gm && gm->dif() != 0) d *= 5;
  return d;
}

void PlayerControl::hitOpponent(Vector3 position) {
  if (!oppenent) return;
  // A strong dash that meets a combo step passes through without a blow.
  if (stateID() == StateID::SuperMoveStateID && oppenent->stateID() == StateID::AtkComboStateID) return;
  const HitData* found = GetHitData(currentHitDataIndex);
  if (!found) {
    log::Error("{}: hit {} is not in the stat asset's hitDataList", name(), HitIndexName(currentHitDataIndex));
    return;
  }
  const HitData hit = *found;
  const bool inCombo = stateID() == StateID::AtkComboStateID;
  const bool countered = oppenent->canCounterAtk && oppenent->stateID() == StateID::CounterStateID && hit.canCounter;
  if (!countered) {
    if (oppenent->stateID() == StateID::BlockStateID && !hit.canBreakBlock) {
      const AtkReloadParam blocked(false, true);
      currentState->ReloadState(&blocked);
      if (inCombo) {
        if (effectSpam) effectSpam->SpawnBlockFX(position);
        PlaySound(SoundIndex::HIT_3);
      }
    } else {
      if (!hit.hitFx.empty()) {
        Vector2 d = GetOpDirection();
        SpawnFx(hit.hitFx, position + Vector3{d.x * 10, d.y * 10, 0}, d);
      }
      PlaySound(hit.hitSound);
      if (inCombo) {
        const AtkReloadParam landed(true, false);
        currentState->ReloadState(&landed);
      }
    }
  }
  if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH) currentState->ReloadState(nullptr);
  oppenent->OnGetHit(hit, position);
}

void PlayerControl::OnGetHit(const HitData& hit, Vector3 position) {
  switch (hit.hitType) {
    case HitType::Broken: OnGetBrokenHit(hit, position); break;
    case HitType::Hard: OnGetHardHit(hit, position); break;
    default: OnGetNormalHit(hit, position); break;
  }
  // Device vibration has no service on the desktop; the shake is the feedback.
  if (hit.hitDirection != HitDirection::None && CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeShort();
}

void PlayerControl::HitIntake(const HitData& hit, Vector3 position, BasicState* reaction, bool counterFx) {
  if (stateID() == StateID::BlockStateID) {
    OnGetDame(hit, true);
    currentState->ReloadState(nullptr);
    return;
  }
  if (canCounterAtk && stateID() == StateID::CounterStateID && hit.canCounter) {
    if (auto* t = BattleTrace::Active()) t->Hit(*this, static_cast<int>(hit.index), 0, "countered");
    const HitData* c = GetHitData(HitDataIndexName::COUNTER);
    if (c && oppenent) oppenent->OnGetHit(*c, Vector3{});
    currentState->ReloadState(nullptr);
    if (counterFx && c && !c->hitFx.empty()) {
      Vector2 d = GetOpDirection();
      SpawnFx(c->hitFx, position + Vector3{d.x, d.y, 0}, d);
    }
    return;
  }
  EnterReaction(hit, reaction);
}

void PlayerControl::EnterReaction(const HitData& hit, BasicState* reaction) {
  const StateID before = stateID();
  OnGetDame(hit, false);
  // A blow that killed leaves the fighter in its dead state.
  if (_isDead) return;
  if (reaction == hitHardState.get()) hitHardState->hitData = hit;
  else hitNormalState->hitData = hit;
  if (before == reaction->ID()) reaction->ReloadState(nullptr);
  else ChangeState(reaction);
}

void PlayerControl::OnGetNormalHit(const HitData& hit, Vector3 position) {
  HitIntake(hit, position, hitNormalState.get(), true);
}

void PlayerControl::OnGetHardHit(const HitData& hit, Vector3 position) {
  HitIntake(hit, position, hitHardState.get(), false);
}

void PlayerControl::OnGetBrokenHit(const HitData& hit, Vector3) { EnterReaction(hit, hitNormalState.get()); }

void PlayerControl::OnGetDame(const HitData& hit, bool isHitBlock) {
  int32_t damage = 0;
  const bool tutorialSpared = GameManager::Exists() && GameManager::I()->isTutorialBattle && HP() < maxHP / 2;
  if (!trainingMode && !tutorialSpared) {
    const float m = isHitBlock ? 0.1f : 1.0f;
    damage = static_cast<int32_t>(std::max(m * static_cast<float>(getDamage_NPC(hit, Level)), 1.0f));
  }
  if (auto* t = BattleTrace::Active()) t->Hit(*this, static_cast<int>(hit.index), damage, isHitBlock ? "blocked" : "hit");
  if (damage > 0) SetHP(HP() - damage);
}

// ---- effects

void PlayerControl::RegisterFx(const std::string& prefab, int preload) {
  if (prefab.empty()) return;
  if (!Resources().Exists(prefab)) {
    if (missingFx_.insert(prefab).second) log::Debug("{}: no template \"{}\" yet; nothing is spawned for it", name(), prefab);
    return;
  }
  if (effectSpam) effectSpam->AddNewPrefab(prefab, preload);
}

GameObject* PlayerControl::SpawnFx(const std::string& prefab, Vector3 pos, Vector2 right) {
  if (prefab.empty()) return nullptr;
  if (!Resources().Exists(prefab)) {
    if (missingFx_.insert(prefab).second) log::Debug("{}: no template \"{}\" yet; nothing is spawned for it", name(), prefab);
    return nullptr;
  }
  GameObject* obj = effectSpam ? effectSpam->SpawnPrefab(prefab) : nullptr;
  if (!obj) return nullptr;
  obj->transform()->SetPosition(pos);
  if (right.SqrMagnitude() > 1e-10f) obj->transform()->SetRotation(std::atan2(right.y, right.x) * kRad2Deg);
  return obj;
}

void PlayerControl::DespawnFx(GameObject* obj) {
  if (obj && effectSpam) effectSpam->DespawnPrefab(obj);
}

void PlayerControl::OnWin() { ChangeState(winState.get()); }

void PlayerControl::OnPause() {
  if (audioHandle) audioHandle->PauseSound(SoundIndex::None);
}

void PlayerControl::OnResume() {
  if (audioHandle) audioHandle->ResumeSound(SoundIndex::None);
}

}  // namespace ink
