/*
 * Turns box and circle colliders from their object's local frame into world shapes with bounds,
 * and keeps colliders registered with the PhysicsWorld while they are enabled. ComputeWorldShape
 * returns false for a shape that is degenerate in the world, and out must not be used then.
 * MakeBox and MakeCircle build the same kind of shape straight from world values. Each path ends
 * in Bounds, which needs the kind and the points or radius filled in first.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::physics {

REGISTER_COMPONENT(BoxCollider2D);
REGISTER_COMPONENT(CircleCollider2D);

GameObject* Collider2D::Owner() const { return owner ? owner : gameObject(); }
// Layer and tag come from the object that carries the collider, even when `owner` names another
// one.
int Collider2D::layer() const { return gameObject()->layer(); }
const std::string& Collider2D::tag() const { return gameObject()->tag(); }
bool Collider2D::CompareTag(const std::string& t) const { return gameObject()->CompareTag(t); }

void Collider2D::OnEnable() { PhysicsWorld::Of(engine()).Register(this); }
void Collider2D::OnDisable() { PhysicsWorld::Of(engine()).Unregister(this); }

void Collider2D::Reflect(FieldVisitor& v) {
  v("offset", offset);
  v("isTrigger", isTrigger);
  v.Ref("owner", owner);
}

namespace {
void Bounds(WorldShape& s) {
  if (s.kind == WorldShape::Kind::Circle) {
    s.min = {s.center.x - s.radius, s.center.y - s.radius};
    s.max = {s.center.x + s.radius, s.center.y + s.radius};
    return;
  }
  // Starts from a corner, not from zero, so a box far from the origin does not get bounds that
  // reach back to it.
  s.min = s.max = s.v[0];
  for (int i = 1; i < s.count; ++i) {
    s.min = {std::min(s.min.x, s.v[i].x), std::min(s.min.y, s.v[i].y)};
    s.max = {std::max(s.max.x, s.v[i].x), std::max(s.max.y, s.v[i].y)};
  }
}
}  // namespace

bool BoxCollider2D::ComputeWorldShape(WorldShape& out) const {
  Affine2D m = transform()->LocalToWorld();
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  Vector2 local[4] = {{offset.x - hx, offset.y - hy}, {offset.x + hx, offset.y - hy},
                      {offset.x + hx, offset.y + hy}, {offset.x - hx, offset.y + hy}};
  // The factor by which the transform scales areas; it is negative when the transform mirrors.
  float det = m.a * m.d - m.b * m.c;
  float area = std::fabs(size.x * size.y * det);
  // Written as a negated test because comparisons with NaN are false, so NaN ends up here too.
  if (!(area > 1e-10f)) return false;  // zero-sized, or NaN from a broken transform
  out.kind = WorldShape::Kind::Polygon;
  out.count = 4;
  // A mirrored transform reverses the winding; keep the corners counter-clockwise.
  bool flip = (det < 0) != (size.x * size.y < 0);
  for (int i = 0; i < 4; ++i) {
    // A negative size on one axis reverses the corners as a mirror does, and the two cancel out:
    // size (-1, 1) is flipped when det is 1, but not when det is -1.
    Vector2 p = local[flip ? 3 - i : i];
    Vector3 w = m.Apply({p.x, p.y, 0});
    out.v[i] = {w.x, w.y};
  }
  Bounds(out);
  return true;
}

void BoxCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  v("size", size);
}

bool CircleCollider2D::ComputeWorldShape(WorldShape& out) const {
  Affine2D m = transform()->LocalToWorld();
  // The lengths of the two matrix columns are the scale factors, free of rotation and mirroring.
  // With radius 0.5 and factors 2 and 3, r is 1.5: the shape stays a circle under uneven scale.
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  float r = std::fabs(radius) * std::max(sx, sy);
  if (!(r > 1e-6f)) return false;
  // The offset goes through the full transform, so the centre turns and stretches with the object.
  Vector3 c = m.Apply({offset.x, offset.y, 0});
  out.kind = WorldShape::Kind::Circle;
  out.count = 0;
  out.center = {c.x, c.y};
  out.radius = r;
  Bounds(out);
  return true;
}

void CircleCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  v("radius", radius);
}

WorldShape PhysicsWorld::MakeBox(Vector2 center, Vector2 size, float angleDeg) {
  WorldShape s;
  s.kind = WorldShape::Kind::Polygon;
  s.count = 4;
  // Absolute extents keep the corners counter-clockwise, and rotation does not change that, so no
  // flip is needed here.
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  Vector2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  for (int i = 0; i < 4; ++i) s.v[i] = center + math::Rotate(local[i], angleDeg);
  Bounds(s);
  return s;
}

WorldShape PhysicsWorld::MakeCircle(Vector2 center, float radius) {
  WorldShape s;
  s.kind = WorldShape::Kind::Circle;
  s.center = center;
  // Unlike the collider's version, a zero radius is accepted and gives bounds that shrink to the
  // centre.
  s.radius = std::fabs(radius);
  Bounds(s);
  return s;
}

}  // namespace ink::physics
