/*
 * Grows a beam from its start point along that point's right axis, longer each frame while it has
 * an owner. StartSkill sets the first length and the direction sign; Update then adds to the
 * length and calls Place, which derives the end cap, the collider and the drawn middle from that
 * one value. The collider is only resized here, and no hit is tested.
 */
#include "battle/skills/FingerBeam.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/BeamFx.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/pool/PoolManager.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(FingerBeam);

void FingerBeam::Reflect(FieldVisitor& v) {
  v.Ref("startPoint", startPoint);
  v.Ref("midPoint", midPoint);
  v.Ref("endPoint", endPoint);
  v("moveSpeed", moveSpeed);
  v("midSprWidth", midSprWidth);
  v("startSprWidth", startSprWidth);
  v("endSprWidth", endSprWidth);
  v.Ref("currentMaterial", currentMaterial);
}

void FingerBeam::OnSpawned() { spawnPool = Pools().PoolOf(gameObject()); }

void FingerBeam::StartSkill(BaseCharacter* owner_) {
  BaseSkill::StartSkill(owner_);
  if (!measured_) {
    boxCollider2D = GetComponent<physics::BoxCollider2D>();
    measured_ = true;
  }
  // With the default widths the beam starts at 4 + 16 + 4 = 24, where middleScale() gives (24 - 8)
  // / 16 = 1, the same x scale that is set below.
  currentDistance = startSprWidth + midSprWidth + endSprWidth;
  moveDirection = transform()->lossyScale().x < 0 ? -1.0f : 1.0f;
  Place();
  if (midPoint) {
    Vector3 s = midPoint->localScale();
    midPoint->SetLocalScale({1, s.y, s.z});
  }
}

void FingerBeam::Place() {
  const Transform* s = startPoint ? startPoint : transform();
  if (endPoint) endPoint->SetPosition(s->position() + Vector3(s->right() * (moveDirection * currentDistance)));
  if (boxCollider2D) {
    boxCollider2D->size = {currentDistance, boxCollider2D->size.y};
    boxCollider2D->offset = {currentDistance / 2, boxCollider2D->offset.y};
  }
  if (currentMaterial) currentMaterial->SetLength(currentDistance);
}

void FingerBeam::Update() {
  if (!owner) return;
  currentDistance += moveSpeed * engine().time().deltaTime;
  Place();
  if (midPoint) {
    Vector3 s = midPoint->localScale();
    midPoint->SetLocalScale({middleScale(), s.y, s.z});
  }
}

}  // namespace ink
