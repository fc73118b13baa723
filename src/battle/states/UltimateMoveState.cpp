/*
 * Runs a charged beam from entry to exit. EnterState pays the KI and resets flags and indices;
 * ExcuseState opens the fighter during the charge, spawns effects at their times and calls Fire
 * once. From then on the skill can steer the state through ReloadState. While hitUltimateMove is
 * set the timeout is off, so a clash lasts until another message or a state change ends it. The
 * flow reads its numbers through data(), which lets a derived move supply its own record.
 */
#include "battle/states/UltimateMoveState.h"

#include "battle/BaseCharacter.h"
#include "battle/BattleEvents.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/FighterSide.h"
#include "battle/skills/BaseSkill.h"
#include "battle/states/IdleState.h"
#include "data/ReloadStateParam.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ink {

void UltimateMoveState::LoadData() {
  stateData = _parent->currentPowerData().ultimateMoveData;
  for (const auto& p : stateData.prepareFx) _parent->RegisterFx(p.prefab, 1);
  for (const auto& p : stateData.auraFx) _parent->RegisterFx(p.prefab, 1);
  _parent->RegisterFx(stateData.projectile.prefab, 1);
}

UltimateMoveState::Move UltimateMoveState::data() const {
  const UltimateMoveData& d = stateData;
  // The pointers lead into stateData, so the result is for use at once and should not be kept
  // across a LoadData.
  return {&d.projectile, &d.prepareFx, &d.auraFx, &d.anim, d.endTime, d.chargeEnergyTime, d.pushSpeed, d.kiCost};
}

bool UltimateMoveState::CanEnterState() { return _parent->KI() >= data().kiCost; }

void UltimateMoveState::EnterState() {
  const Move d = data();
  _parent->ForceFacingEnemy();
  _parent->SetKI(_parent->KI() - d.kiCost);
  _parent->PlaySound(SoundIndex::FINAL_SKILL_CHARGE);
  _parent->PlayAnimation(*d.anim);
  const Vector2 op = _parent->GetOpDirection();
  // The aim is taken at entry and not updated during the charge, even if the opponent moves; Fire
  // can re-aim an ultra.
  atkDirection = {op.x, op.y, 0};
  _runStateTime = 0;
  isSpawnProjectile = hitUltimateMove = false;
  spawnPrepareFxIndex = spawnAuraFxIndex = 0;
  alerted_ = false;
  superSkill = nullptr;
  _pushUltimateMoveSpd = 0;
  side().BeamStarted(*this);
}

void UltimateMoveState::ExcuseState() {
  BaseCharacter* p = _parent;
  const Move d = data();
  if (_runStateTime < d.chargeEnergyTime) {
    p->canBeDashAtk = true;
    if (!alerted_ && p->oppenent && side().AlertsOpponent()) p->oppenent->AlertUltimateMove();
    // Set even if no alert went out, so the question is settled on the first charge frame.
    alerted_ = true;
  } else {
    p->canBeDashAtk = false;
  }
  const Vector2 right{atkDirection.x, atkDirection.y};
  auto due = [this](float at) { return _runStateTime > at; };
  RunSpawnList(*d.prepareFx, spawnPrepareFxIndex, due, [&](const ParticleEffect& e) {
    side().BeamPrepareSpawned(*this);
    GameObject* go = p->SpawnFx(e.prefab, p->CalculatorSpawnPosition(e.offset), right);
    // Only effects not marked as destroying themselves are kept for DespawnAll.
    if (go && !e.isAutoDestroy) prepareFxSpawn.push_back(go);
  });
  RunSpawnList(*d.auraFx, spawnAuraFxIndex, due, [&](const ParticleEffect& e) {
    GameObject* go = p->SpawnFx(e.prefab, p->CalculatorSpawnPosition(e.offset), right);
    if (go && !e.isAutoDestroy) auraFxSpawn.push_back(go);
  });
  if (!isSpawnProjectile && _runStateTime > d.projectile->timeCreate) {
    isSpawnProjectile = true;
    Fire();
  }
  if (hitUltimateMove) side().BeamClash(*this);
  _runStateTime += dt();
}

void UltimateMoveState::Fire() {
  BaseCharacter* p = _parent;
  const Move d = data();
  if (!isUltra() && stateData.flash && p->oppenent) {
    const Vector3 op = p->oppenent->transform()->position();
    const Vector3 me = p->transform()->position();
    const Vector2 away = Vector2(me - op).Normalized();
    // Places the fighter flashDelta away from the opponent on the side it came from: with the
    // opponent at x 100, the fighter at 0 and a delta of 30, it appears at 70.
    const Vector2 to{op.x + away.x * stateData.flashDelta, op.y + away.y * stateData.flashDelta};
    if (variant().teleportThroughMover) p->MoveBy({to.x - me.x, to.y - me.y});
    else p->transform()->SetPosition({to.x, to.y, me.z});
  }
  side().BeamFired(*this);
  p->PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
  // Read after the flash, so the beam starts from where the fighter now stands.
  const Vector3 at = p->CalculatorSpawnPosition(d.projectile->offset);
  Vector2 right{atkDirection.x, atkDirection.y};
  if (isUltra()) {
    // An ultra spawns with a zero direction unless rightProjectile() holds. In that case it aims
    // from the spawn point at the opponent, or keeps the entry aim if the variant asks for it or
    // there is no opponent.
    if (!rightProjectile()) right = {};
    else if (!variant().ultraAimsAtEntry && p->oppenent) right = Vector2(p->oppenent->transform()->position() - at).Normalized();
  }
  if (GameObject* go = p->SpawnFx(d.projectile->prefab, at, right)) {
    superSkill = go->GetComponent<BaseSkill>();
    if (superSkill) superSkill->StartSkill(p);
    // A projectile that does not destroy itself joins the aura list, so leaving the state removes
    // it too.
    if (!d.projectile->isAutoDestroy) auraFxSpawn.push_back(go);
  }
  DespawnAll(prepareFxSpawn);
  if (CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeShort();
}

void UltimateMoveState::ReloadState(const ReloadStateParam* reloadData) {
  auto* r = dynamic_cast<const SuperSkillReloadParam*>(reloadData);
  // The cast gives null for a null message or one of another type, and both are ignored.
  if (!r) return;
  BaseCharacter* p = _parent;
  // The order ranks the flags: a message marked both lost and ended is handled as a loss.
  if (r->isLosehitFight) {
    p->events().ClashEnded(*p);
    const bool ownUltraHit = isUltra() && !side().UltraLossIsBeamLoss();
    const HitData* hit = p->GetHitData(ownUltraHit ? HitDataIndexName::ULTRA_MOVE : HitDataIndexName::ULTIMATE_MOVE_LOSE);
    if (hit) p->TakeHit(*hit, Vector3{}, {p->oppenent, nullptr});  // the clash's winner dealt it
    else log::Error("{}: no loss hit for a lost clash in the stat asset", p->name());
  } else if (r->isEndSkill) {
    // Does not announce the end of a running clash; ExitState does that.
    p->ChangeState(p->idleState.get());
  } else if (r->isHitSuperSkill) {
    hitUltimateMove = true;
    p->events().ClashBegan(*p);
  }
}

void UltimateMoveState::CheckNextState() {
  // Without a clash the move also ends by itself, even if the skill never reports its end.
  if (!hitUltimateMove && _runStateTime > data().endTime) _parent->ChangeState(_parent->idleState.get());
}

void UltimateMoveState::DespawnAll(std::vector<GameObject*>& list) {
  for (GameObject* go : list) _parent->DespawnFx(go);
  // Emptied so that ExitState does not despawn again what Fire has already removed.
  list.clear();
}

void UltimateMoveState::ExitState() {
  if (hitUltimateMove) _parent->events().ClashEnded(*_parent);
  side().BeamEnded(*this);
  _parent->canBeDashAtk = false;
  DespawnAll(auraFxSpawn);
  // Still needed when the state is left before Fire; after it the list is already empty.
  DespawnAll(prepareFxSpawn);
  superSkill = nullptr;
}

}  // namespace ink
