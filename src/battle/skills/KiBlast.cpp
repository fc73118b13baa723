/*
 * Flies a projectile and settles what it touches. OnSpawned clears the contact flag and books the
 * timed despawn, StartSkill copies the owner's hit, and Update tests each step before making it. A
 * contact sets isCollider before Retire, because OnDespawned reads it to decide on the hit effect;
 * a blast that merely runs out of time shows none.
 */
#include "battle/skills/KiBlast.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/HitboxArea.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(KiBlast);
REGISTER_COMPONENT(CounterKi);

void KiBlast::Reflect(FieldVisitor& v) {
  v("moveSpeed", moveSpeed);
  v("lifeTime", lifeTime);
}

void KiBlast::OnSpawned() {
  isCollider = false;
  if (SpawnPool* pool = Pools().PoolOf(gameObject())) pool->Despawn(gameObject(), lifeTime);
}

void KiBlast::StartSkill(BaseCharacter* owner_) {
  _mTrans = transform();
  BaseSkill::StartSkill(owner_);
  CopyOwnerHit(HitIndex(), hitData);
}

void KiBlast::Update() {
  if (!owner) return;
  Vector2 dir = transform()->right();
  float len = moveSpeed * engine().time().deltaTime;
  Vector2 from = transform()->position();
  if (len > 0) {
    // The ray is as long as the step, 10 units at speed 500 and a 0.02 s frame. On a hit the step
    // is not made, so the effect appears where the blast stood before it.
    physics::RaycastHit2D hit = physics::PhysicsWorld::Of(engine()).Raycast(
        from, dir, len, physics::QueryFilter(targetMask, gameObject()));
    if (hit) {
      isCollider = true;
      GameObject* other = hit.collider->gameObject();
      if (hit.collider->CompareTag(kTagKiBlast)) {
        if (auto* blast = other->GetComponent<BaseSkill>()) blast->GetDestroy();
      } else if (!hit.collider->CompareTag(kTagKiBeam)) {
        if (auto* area = other->GetComponent<HitboxArea>(); area && area->parent)
          DeliverHit(area->parent, hitData, transform()->position());
      }
      Retire();
      return;
    }
  }
  transform()->Translate(Vector3(dir * len));
}

// Whatever destroys a projectile (another projectile, a beam) counts as a
// contact, so both blasts of a head-on meeting show their hit effect.
void KiBlast::GetDestroy() {
  // An inactive blast is left alone, so a late second call does not retire it again.
  if (!gameObject()->activeInHierarchy()) return;
  isCollider = true;
  Retire();
}

void KiBlast::OnDespawned() {
  if (isCollider) SpawnEffect(hitData.hitFx, transform()->position());
  BaseSkill::OnDespawned();
}

}  // namespace ink
