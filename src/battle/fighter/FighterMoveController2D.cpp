/*
 * Turns a requested displacement into one that stays inside the arena, applies it to the root once
 * and records the resulting velocity. The axis clamps, and for lunges a ray toward the opponent,
 * edit the same delta by reference before Translate uses it. The edge flags are refreshed
 * separately, at Start and at each Update, so they describe the position at that moment and not
 * after later moves in the frame. Displacements are clamped with the real body box, while edge
 * detection uses colliderSize.
 */
#include "battle/fighter/FighterMoveController2D.h"

#include <cmath>

#include "battle/MapInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(FighterMoveController2D);

void FighterMoveController2D::Reflect(FieldVisitor& v) {
  v("EnemyMask", EnemyMask);
  v("colliderSize", colliderSize);
}

void FighterMoveController2D::Awake() { FindParts(); }

void FighterMoveController2D::FindParts() {
  _mTrans = transform();
  if (!bodyBoxCollider) {
    if (Transform* body = _mTrans->Find("BODY")) {
      if (Transform* hb = body->Find("HITBOX")) bodyBoxCollider = hb->gameObject()->GetComponent<physics::BoxCollider2D>();
      if (!bodyBoxCollider) bodyBoxCollider = body->gameObject()->GetComponentInChildren<physics::BoxCollider2D>(true);
    }
  }
  if (bodyBoxCollider) {
    // Offset of the box's centre from the root, at the setup pose (unturned, unmirrored).
    Vector3 local = _mTrans->InverseTransformPoint(bodyBoxCollider->transform()->position());
    centerOffset = Vector2(local.x, local.y) + bodyBoxCollider->offset;
    centerOffset.x = 0;  // facing mirrors the body; the centre stays above the feet
  }
}

void FighterMoveController2D::Start() {
  if (!mapInfo) {
    if (GameObject* m = engine().FindWithTag("MAP")) mapInfo = m->GetComponent<MapInfo>();
    if (!mapInfo) log::Error("{}: no arena tagged \"MAP\"; the fighter moves without bounds", name());
  }
  CheckMapCollider();
  // CheckMapCollider has just stored the flag's initial value here; overwriting it makes a fighter
  // that begins on the ground count as grounded in the previous frame too.
  collisionState.wasGroundedLastFrame = collisionState.below;
}

void FighterMoveController2D::Update() { CheckMapCollider(); }

Vector2 FighterMoveController2D::BodyHalfSize() const {
  if (!bodyBoxCollider) return colliderSize * 0.5f;
  Vector3 s = bodyBoxCollider->transform()->lossyScale();
  // A mirrored body can have a negative scale; without abs the half size would turn negative and
  // swap the body's edges.
  return {std::abs(bodyBoxCollider->size.x * s.x) * 0.5f, std::abs(bodyBoxCollider->size.y * s.y) * 0.5f};
}

Vector2 FighterMoveController2D::BodyCenter() const {
  Vector3 p = transform()->position();
  return Vector2(p.x, p.y) + centerOffset;
}

bool FighterMoveController2D::isGround() const {
  if (!mapInfo) return collisionState.below;
  // With ground 0 and a height of 40, a centre at 21.5 puts the bottom at 1.5 and counts as
  // grounded, while a centre at 22 gives exactly 2 and does not. A bottom below the ground counts
  // as well.
  return (BodyCenter().y - colliderSize.y * 0.5f) - mapInfo->ground < checkMapValue;
}

void FighterMoveController2D::CheckMapCollider() {
  CharacterCollisionState2D& c = collisionState;
  // Has to be saved before reset() clears `below`. Without an arena the four edges then stay
  // false.
  c.wasGroundedLastFrame = c.below;
  c.reset();
  if (mapInfo) {
    const Vector2 half = colliderSize * 0.5f;
    const Vector2 p = BodyCenter();
    c.below = (p.y - half.y) - mapInfo->ground < checkMapValue;
    c.above = mapInfo->sky - (p.y + half.y) < checkMapValue;
    c.left = (p.x - half.x) - mapInfo->left < checkMapValue;
    c.right = mapInfo->right - (p.x + half.x) < checkMapValue;
  }
  c.becameGroundedThisFrame = c.below && !c.wasGroundedLastFrame;
}

void FighterMoveController2D::moveHorizontally(Vector2& delta) const {
  // A zero delta is left alone, so a body already outside the bounds is not pulled back until it
  // moves on this axis.
  if (!mapInfo || delta.x == 0) return;
  const float half = BodyHalfSize().x;
  const float x = BodyCenter().x;
  if (delta.x <= 0) {
    // With the left bound at -100 and the body's edge at -95, a delta of -10 becomes -5. If the
    // edge is already past the bound, the result is positive and pushes the body back in.
    if ((x - half) + delta.x < mapInfo->left) delta.x = mapInfo->left - (x - half);
  } else if ((x + half) + delta.x > mapInfo->right) {
    delta.x = mapInfo->right - (x + half);
  }
}

void FighterMoveController2D::moveVertically(Vector2& delta) const {
  if (!mapInfo || delta.y == 0) return;
  const float half = BodyHalfSize().y;
  const float y = BodyCenter().y;
  if (delta.y <= 0) {
    if ((y - half) + delta.y < mapInfo->ground) delta.y = mapInfo->ground - (y - half);
  } else if ((y + half) + delta.y > mapInfo->sky) {
    delta.y = mapInfo->sky - (y + half);
  }
}

void FighterMoveController2D::moveEnemy(Vector2& delta) const {
  const float len = delta.Magnitude();
  if (len <= 0 || EnemyMask == 0) return;
  const float w = BodyHalfSize().x;
  physics::QueryFilter filter(EnemyMask, gameObject());
  // The ray starts at the centre, so it is longer than the move by half the body's width. With w =
  // 10 and a move of 20, a hit at 25 scales delta by 15/20 and the leading side stops at the hit;
  // a hit at 10 or nearer cancels the move.
  physics::RaycastHit2D hit = physics::PhysicsWorld::Of(engine()).Raycast(BodyCenter(), delta / len, len + w, filter);
  if (!hit) return;
  if (hit.distance <= w) delta = {0, 0};
  else delta = delta * ((hit.distance - w) / len);
}

void FighterMoveController2D::Translate(Vector2 delta) {
  transform()->Translate({delta.x, delta.y, 0});
  const float dt = engine().time().deltaTime;
  // Measured from the clamped delta. With a zero time step the last velocity is kept, which avoids
  // a division by zero.
  if (dt > 0) velocity = delta / dt;
}

void FighterMoveController2D::move(Vector2 delta) {
  moveHorizontally(delta);
  moveVertically(delta);
  Translate(delta);
}

void FighterMoveController2D::moveATK(Vector2 delta) {
  moveHorizontally(delta);
  moveVertically(delta);
  // Runs after the clamps so that the ray covers the distance really travelled; it can just
  // shorten delta, so the result stays within the clamped move.
  if (delta.x != 0 || delta.y != 0) moveEnemy(delta);
  Translate(delta);
}

Vector2 FighterMoveController2D::CalDashPosition(Vector2 /*target*/) {
  Random& rng = engine().random();
  Vector2 v{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
  // A draw this close to zero has no usable direction to normalize. Otherwise (0.6, 0.8) becomes
  // (12, 16).
  if (v.SqrMagnitude() < 1e-12f) return {0, 0};
  return v.Normalized() * kDashDistance;
}

}  // namespace ink
