/*
 * Tests a box at the node's place every frame until the first contact, then stays idle until the
 * component is enabled again. Enabling also finds the owning character if none is set, and without
 * one no test runs.
 */
#include "battle/fighter/CheckAtkCollider.h"

#include <cmath>

#include "battle/BaseCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(CheckAtkCollider);

void CheckAtkCollider::Reflect(FieldVisitor& v) {
  v("size", size);
  v("opMask", opMask);
}

void CheckAtkCollider::FindParent() {
  _trans = transform();
  // Starts at this node and climbs, so the nearest character wins.
  for (Transform* t = transform(); t && !parent; t = t->parent()) parent = t->gameObject()->GetComponent<BaseCharacter>();
}

void CheckAtkCollider::OnEnable() {
  if (!parent) FindParent();
  isChecked = false;
}

void CheckAtkCollider::Update() { Check(); }

void CheckAtkCollider::Check() {
  if (isChecked || !parent) return;
  const uint32_t mask = opMask ? opMask : parent->opMask;
  if (!mask) return;
  const Vector3 p = transform()->position();
  physics::QueryFilter f(mask, parent->gameObject());
  // A cast of length 0 tests the box where it stands; the direction adds no reach.
  const auto hit = physics::PhysicsWorld::Of(engine()).BoxCast({p.x, p.y}, size, transform()->rotation(), {1, 0}, 0, f);
  if (!hit) return;
  // Set before the call, so a nested Check from inside hitOpponent cannot hit twice.
  isChecked = true;
  parent->hitOpponent({hit.point.x, hit.point.y, 0});
}

}  // namespace ink
