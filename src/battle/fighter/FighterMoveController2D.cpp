#include "battle/fighter/FighterMoveController2D.h"

#include <cmath>

#include "battle/BaseCharacter.h"
#include "battle/MapInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(FighterMoveController2D);

void FighterMoveController2D::Reflect(FieldVisitor& v) {
  v("EnemyMask", EnemyMask);
  v("colliderSize", colliderSize);
  v("bodySize", bodySize);
}

void FighterMoveController2D::Bounds(float& l, float& r, float& g, float& s) const {
  if (map) {
    l = map->left, r = map->right, g = map->ground, s = map->sky;
  } else {
    l = -320, r = 320, g = 0, s = 300;
  }
}

bool FighterMoveController2D::isGround() const {
  float l, r, g, s;
  Bounds(l, r, g, s);
  return transform()->position().y - g < checkMapValue;
}

void FighterMoveController2D::Start() {
  // Lunges stop at the opponent's body: its layers are the fighter's opponent mask.
  if (EnemyMask == 0)
    if (auto* c = GetComponent<BaseCharacter>()) EnemyMask = c->opMask;
}

void FighterMoveController2D::Update() { CheckMapCollider(); }

void FighterMoveController2D::CheckMapCollider() {
  collisionState.wasGroundedLastFrame = collisionState.below;
  collisionState.reset();
  float l, r, g, s;
  Bounds(l, r, g, s);
  // The root is at the feet: the body spans [y, y + height].
  const Vector3 p = transform()->position();
  const float hx = colliderSize.x / 2;
  collisionState.below = p.y - g < checkMapValue;
  collisionState.above = s - (p.y + colliderSize.y) < checkMapValue;
  collisionState.left = (p.x - hx) - l < checkMapValue;
  collisionState.right = r - (p.x + hx) < checkMapValue;
  collisionState.becameGroundedThisFrame = collisionState.below && !collisionState.wasGroundedLastFrame;
}

void FighterMoveController2D::Clamp(Vector2& delta) const {
  float l, r, g, s;
  Bounds(l, r, g, s);
  const Vector3 p = transform()->position();
  const float hx = bodySize.x / 2;
  if (delta.x != 0) {
    if (delta.x <= 0 && (p.x - hx) + delta.x < l) delta.x = l - (p.x - hx);
    if (delta.x > 0 && (p.x + hx) + delta.x > r) delta.x = r - (p.x + hx);
  }
  if (delta.y != 0) {
    if (delta.y <= 0 && p.y + delta.y < g) delta.y = g - p.y;
    if (delta.y > 0 && (p.y + bodySize.y) + delta.y > s) delta.y = s - (p.y + bodySize.y);
  }
}

void FighterMoveController2D::move(Vector2 delta) {
  Clamp(delta);
  transform()->Translate({delta.x, delta.y, 0});
  const float dt = engine().time().deltaTime;
  if (dt > 0) velocity = delta / dt;
}

void FighterMoveController2D::moveATK(Vector2 delta) {
  Clamp(delta);
  const float len = delta.Magnitude();
  if (len > 0 && EnemyMask != 0) {
    const float w = bodySize.x / 2;
    const Vector3 p = transform()->position();
    // Cast at the body's middle height, where the opponent's hit box is.
    physics::QueryFilter f(EnemyMask, gameObject());
    auto hit = physics::PhysicsWorld::Of(engine()).Raycast({p.x, p.y + bodySize.y / 2}, delta / len, len + w, f);
    if (hit) delta = hit.distance <= w ? Vector2{} : delta * ((hit.distance - w) / len);
  }
  transform()->Translate({delta.x, delta.y, 0});
  const float dt = engine().time().deltaTime;
  if (dt > 0) velocity = delta / dt;
}

Vector2 FighterMoveController2D::CalDashPosition(Vector3) {
  Random& rnd = engine().random();
  Vector2 v{rnd.Range(-1.f, 1.f), rnd.Range(-1.f, 1.f)};
  const float m = v.Magnitude();
  return m > 0 ? v / m * 20.0f : Vector2{};
}

}  // namespace ink
