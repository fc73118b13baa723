/*
 * Ties a skill object to its owner and gives derived skills their common dealings with the battle.
 * StartSkill must come first, as it sets the owner and the target mask that later queries use.
 * Derived skills then pass their contacts to ClassifyContact, send hits through DeliverHit and
 * report to the owner's state through SendToOwner. A trace opened at the start is closed on
 * despawn or destruction.
 */
#include "battle/skills/BaseSkill.h"

#include "battle/BaseCharacter.h"
#include "battle/BasicState.h"
#include "battle/BattleEvents.h"
#include "battle/BattleTrace.h"
#include "battle/fighter/FxHero.h"
#include "battle/fighter/HitboxArea.h"
#include "data/GameConfig.h"
#include "data/ReloadStateParam.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/Effect.h"
#include "platform/physics/Collider2D.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"

namespace ink {

void BaseSkill::StartSkill(BaseCharacter* owner_) {
  owner = owner_;
  // Without an owner the mask holds just the skill's own layer, so no opponent layer is added.
  targetMask = physics::LayerBit(gameObject()->layer()) | (owner ? owner->opMask : 0u);
  if (!owner) log::Error("{}: started without an owner", name());
  // The skill glows in its owner's KI colour, its details in the owner's rank colour.
  if (owner && !owner->levelPowerInfo.empty()) fx::TintAll(gameObject(), owner->currentPowerData().kiColor);
  if (owner)
    if (auto* rank = owner->GetComponent<FxHero>()) fx::AccentAll(gameObject(), rank->accentColor());
  if (auto* trace = BattleTrace::Active(); trace && owner) {
    trace->SkillSpawned(*this);
    startedTraced_ = true;
  }
}

std::string BaseSkill::skillName() const {
  if (auto* item = gameObject()->GetComponent<PooledObject>(); item && !item->templatePath().empty())
    return item->templatePath();
  return name();
}

void BaseSkill::OnDespawned() { EndTrace(); }
void BaseSkill::OnDestroy() { EndTrace(); }

void BaseSkill::EndTrace() {
  // Both OnDespawned and OnDestroy lead here. The flag limits this to one SkillEnded per start,
  // and is cleared even when no trace is active any more.
  if (startedTraced_)
    if (auto* trace = BattleTrace::Active()) trace->SkillEnded(*this);
  startedTraced_ = false;
}

bool BaseSkill::IsFighterHitBox(const physics::Collider2D* c) {
  if (!c || c->CompareTag(kTagKiBlast) || c->CompareTag(kTagKiBeam)) return false;
  return c->gameObject()->GetComponent<HitboxArea>() != nullptr;
}

BaseSkill::Contact BaseSkill::ClassifyContact(physics::Collider2D* c, bool& isCheckHitKiBeam, bool& canHitOp,
                                              float speed, BaseCharacter*& target) {
  target = nullptr;
  GameObject* go = c->gameObject();
  if (go == gameObject()) return Contact::Ignore;
  if (c->CompareTag(kTagKiBlast)) {
    // GetDestroy does nothing unless the projectile's class overrides it. Either way the contact
    // is ignored and the caller goes on to the next.
    if (auto* blast = go->GetComponent<BaseSkill>()) blast->GetDestroy();
    return Contact::Ignore;
  }
  if (c->CompareTag(kTagKiBeam)) {
    if (auto* other = go->GetComponent<BaseSkill>()) {
      // The clash is decided once, at the first beam contact. If both skills have a fighter in
      // their line of fire, canHitOp is set and the owner is told once; later contacts only push
      // again. If not, canHitOp stays false and later beam contacts start no clash.
      if (!isCheckHitKiBeam) {
        isCheckHitKiBeam = true;
        if (other->CanHitOppenent() && CanHitOppenent()) {
          canHitOp = true;
          other->OppenentPushSpeed(speed);
          SendToOwner(false, true, false);
          return Contact::Stop;
        }
      } else if (canHitOp) {
        other->OppenentPushSpeed(speed);
        return Contact::Stop;
      }
    }
  }
  if (auto* area = go->GetComponent<HitboxArea>(); area && area->parent) {
    target = area->parent;
    return Contact::HitBox;
  }
  return Contact::Ignore;
}

void BaseSkill::SendToOwner(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight) {
  SuperSkillReloadParam msg(isEndSkill, isHitSuperSkill, isLosehitFight);
  if (auto* mon = engine().FindService<SkillMonitor>(); mon && mon->onMessage) mon->onMessage(*this, msg);
  // The state may deactivate this skill during the call, so callers must check before they carry
  // on.
  if (owner && owner->currentState) owner->currentState->ReloadState(&msg);
}

void BaseSkill::DeliverHit(BaseCharacter* target, const HitData& hit, Vector3 point) {
  if (!target) return;
  if (auto* trace = BattleTrace::Active(); trace && owner) trace->SkillHit(*this, *target, static_cast<int>(hit.index));
  if (auto* mon = engine().FindService<SkillMonitor>(); mon && mon->onHit) mon->onHit(*this, *target, hit, point);
  // Comes after the trace and the monitor, so whatever the target's reaction sets off is recorded
  // after the hit itself.
  target->TakeHit(hit, point, {owner, this});
}

void BaseSkill::SpawnEffect(const std::string& path, Vector3 at) {
  if (path.empty()) return;
  SpawnPool* pool = Pools().GetPool(GameConfig::EFFECT_POOL_NAME);
  if (!pool || !pool->Spawn(path, at, 0.0f)) log::Warn("{}: effect \"{}\" could not be spawned", name(), path);
}

void BaseSkill::Retire() {
  GameObject* go = gameObject();
  if (Pools().PoolOf(go)) Pools().Despawn(go);
  else if (go->activeSelf()) go->SetActive(false);  // not pooled (a test or tool made it): just stop
}

bool BaseSkill::OwnerIsPlayer() const { return owner && owner->isPlayerSide(); }

HitData BaseSkill::OwnerHit(HitDataIndexName index) const {
  const HitData* h = owner ? owner->GetHitData(index) : nullptr;
  if (!h) {
    log::Warn("{}: the owner has no hit data {}", name(), HitIndexName(index));
    // The default record still carries the requested index, so the caller can go on with a hit
    // that remains identifiable.
    HitData none;
    none.index = index;
    return none;
  }
  return *h;
}

}  // namespace ink
