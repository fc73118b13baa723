/*
 * Answers 2D ray, cast and overlap queries by walking the registered colliders. A query drops
 * colliders by filter, asks the rest for their current world shape, rejects by bounding box and
 * only then runs the exact test. Rays go through RayShape; box, circle and collider casts all end
 * in Sweep, which takes shapes that touch at the start from an overlap manifold and the others
 * from ShapeCast. Cast hits are sorted by distance into the caller's buffer, while overlaps keep
 * registration order. The registry holds plain pointers, so a collider has to be unregistered
 * before it is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace ink::physics {
namespace {

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

b2Transform Identity() {
  // Shapes already hold world coordinates, so Box2D gets identity transforms. A
  // default-constructed b2Transform has unset fields, hence the explicit call.
  b2Transform xf;
  xf.SetIdentity();
  return xf;
}

// Box2D shapes of a world shape. Polygon skin radius is 0 so tests are exact
// (Box2D's default skin would make shapes touch 1 cm early).
struct B2Shape {
  b2PolygonShape poly;
  b2CircleShape circle;
  // Points at a member of this same object, so a copied B2Shape would still refer to the original.
  // Use it as a local.
  const b2Shape* shape = nullptr;
  explicit B2Shape(const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Circle) {
      circle.m_p = B(s.center);
      circle.m_radius = s.radius;
      shape = &circle;
      return;
    }
    // The fields are filled directly rather than through b2PolygonShape::Set, which would rebuild
    // the hull. The corners must therefore already be convex, counter-clockwise and at least one
    // in number, as the centroid divides by the count.
    poly.m_count = s.count;
    b2Vec2 c{0, 0};
    for (int i = 0; i < s.count; ++i) {
      poly.m_vertices[i] = B(s.v[i]);
      c += poly.m_vertices[i];
    }
    poly.m_centroid = (1.0f / static_cast<float>(s.count)) * c;
    for (int i = 0; i < s.count; ++i) {
      b2Vec2 e = poly.m_vertices[(i + 1) % s.count] - poly.m_vertices[i];
      // Turning an edge (x, y) into (y, -x) points outward only for counter-clockwise corners: a
      // bottom edge (1, 0) gives (0, -1), down. Clockwise input would turn every normal inward and
      // break the point and ray tests.
      b2Vec2 n{e.y, -e.x};
      n.Normalize();
      poly.m_normals[i] = n;
    }
    poly.m_radius = 0.0f;
    shape = &poly;
  }
};

// A circle becomes one point with a radius, a polygon its corners with none. The proxy keeps a
// pointer to buf instead of copying it, so buf must outlive every use of p.
void Proxy(const WorldShape& s, b2DistanceProxy& p, b2Vec2 (&buf)[4]) {
  if (s.kind == WorldShape::Kind::Circle) {
    buf[0] = B(s.center);
    p.Set(buf, 1, s.radius);
  } else {
    for (int i = 0; i < s.count; ++i) buf[i] = B(s.v[i]);
    p.Set(buf, s.count, 0.0f);
  }
}

bool BoundsOverlap(Vector2 amin, Vector2 amax, Vector2 bmin, Vector2 bmax) {
  // Closed comparisons let boxes that share only an edge through to the exact test, and let the
  // flat box of an axis-aligned ray work.
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y;
}

Vector2 CenterOf(const WorldShape& s) {
  if (s.kind == WorldShape::Kind::Circle) return s.center;
  Vector2 c;
  for (int i = 0; i < s.count; ++i) c += s.v[i];
  return c / static_cast<float>(std::max(1, s.count));
}

// Contact point and normal (from a to b) of two overlapping shapes, from Box2D's manifolds.
void OverlapContact(const WorldShape& a, const WorldShape& b, Vector2& point, Vector2& normalAB) {
  B2Shape sa(a), sb(b);
  b2Transform id = Identity();
  b2Manifold m;
  m.pointCount = 0;
  bool swapped = false;
  using K = WorldShape::Kind;
  if (a.kind == K::Polygon && b.kind == K::Polygon) {
    b2CollidePolygons(&m, &sa.poly, id, &sb.poly, id);
  } else if (a.kind == K::Polygon && b.kind == K::Circle) {
    b2CollidePolygonAndCircle(&m, &sa.poly, id, &sb.circle, id);
  } else if (a.kind == K::Circle && b.kind == K::Polygon) {
    // Box2D wants the polygon first, so the pair goes in reversed. The manifold's normal then runs
    // from b to a and is negated below.
    b2CollidePolygonAndCircle(&m, &sb.poly, id, &sa.circle, id);
    swapped = true;
  } else {
    b2CollideCircles(&m, &sa.circle, id, &sb.circle, id);
  }
  Vector2 ca = CenterOf(a), cb = CenterOf(b);
  if (m.pointCount > 0) {
    b2WorldManifold wm;
    const b2Shape* first = swapped ? sb.shape : sa.shape;
    const b2Shape* second = swapped ? sa.shape : sb.shape;
    // The radii must come in the same order as the shapes went into the collide call, or the
    // contact points land off the surfaces.
    wm.Initialize(&m, id, first->m_radius, id, second->m_radius);
    Vector2 p;
    // A manifold has one or two points; the contact is their mean. Points (0, 1) and (2, 1) give
    // (1, 1).
    for (int i = 0; i < m.pointCount; ++i) p += V(wm.points[i]);
    point = p / static_cast<float>(m.pointCount);
    normalAB = swapped ? -V(wm.normal) : V(wm.normal);
  } else {
    // Shapes that barely touch can pass the overlap test and still give no manifold point, so the
    // centres stand in.
    point = (ca + cb) * 0.5f;
    normalAB = (cb - ca).Normalized();
  }
  // A unit normal has squared length 1 and a failed one 0, so 0.5 separates them. Coincident
  // centres, which give no direction, end up with straight up.
  if (normalAB.SqrMagnitude() < 0.5f) normalAB = {0, 1};
}

// Keeps out[0..count) sorted by distance; the farthest falls off a full buffer.
template <class T, class Less>
int InsertSorted(std::span<T> out, int count, const T& item, Less less) {
  if (out.empty()) return 0;
  int n = count;
  // On a full buffer the item must beat the last one to get in. With room for three, adding 2 to
  // 1, 3, 5 drops 5, shifts 3 and leaves 1, 2, 3.
  if (n == static_cast<int>(out.size())) {
    if (!less(item, out[n - 1])) return n;
    --n;
  }
  int i = n;
  while (i > 0 && less(item, out[i - 1])) {
    out[i] = out[i - 1];
    --i;
  }
  out[i] = item;
  return n + 1;
}

// Strict, so of two hits at the same distance the collider registered first stays in front.
bool Nearer(const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; }

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

PhysicsWorld& PhysicsWorld::Of(Engine& e) { return e.Service<PhysicsWorld>(); }

void PhysicsWorld::Register(Collider2D* c) {
  // A collider listed twice would be reported twice by the "All" queries. The order of this list
  // also decides which collider an overlap finds first.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider2D* c) { std::erase(colliders_, c); }

bool PhysicsWorld::Accepts(const Collider2D* c, const QueryFilter& f) const {
  if (!c->isActiveAndEnabled()) return false;
  // LayerBit gives 0 for a layer outside 0 to 31, so such a collider is never found, even with
  // kAllLayers.
  if (!(LayerBit(c->layer()) & f.mask)) return false;
  if (c->isTrigger && !f.hitTriggers) return false;
  // Compares the object that carries the collider, not its owner: ignoring a fighter does not skip
  // a hit box on another object that names it as owner.
  if (f.ignore && c->gameObject() == f.ignore) return false;
  return true;
}

bool PhysicsWorld::ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  // Must come before B2Shape is built, which would divide by the zero corner count of an empty
  // shape.
  if (a.kind == WorldShape::Kind::None || b.kind == WorldShape::Kind::None) return false;
  if (!BoundsOverlap(a.min, a.max, b.min, b.max)) return false;
  B2Shape sa(a), sb(b);
  b2Transform id = Identity();
  return b2TestOverlap(sa.shape, 0, sb.shape, 0, id, id);
}

// dir must be of unit length, since the hit distance is a fraction of maxDistance. This function
// does not normalise it.
bool PhysicsWorld::RayShape(Vector2 origin, Vector2 dir, float maxDistance, const WorldShape& s, float& distance,
                            Vector2& normal) {
  B2Shape bs(s);
  b2Transform id = Identity();
  // Box2D's ray cast ignores a start inside the shape; a caster inside its target still touches it.
  if (bs.shape->TestPoint(id, B(origin))) {
    distance = 0;
    // No surface was crossed, so the normal is simply the reverse of the ray.
    normal = -dir;
    return true;
  }
  // Without travel only the inside test above can hit, and Box2D never sees a zero-length ray.
  if (maxDistance <= 0) return false;
  b2RayCastInput in;
  in.p1 = B(origin);
  in.p2 = B(origin + dir * maxDistance);
  in.maxFraction = 1.0f;
  b2RayCastOutput out;
  if (!bs.shape->RayCast(&out, in, id, 0)) return false;
  distance = out.fraction * maxDistance;
  normal = V(out.normal);
  return true;
}

bool PhysicsWorld::ShapeCast(const WorldShape& a, Vector2 translation, const WorldShape& b, float& fraction,
                             Vector2& point, Vector2& normal) {
  b2DistanceProxy pa, pb;
  b2Vec2 ba[4], bb[4];
  Proxy(a, pa, ba);
  Proxy(b, pb, bb);
  b2DistanceInput in;
  in.proxyA = pa;
  in.proxyB = pb;
  in.transformA = Identity();
  in.transformB = Identity();
  // Measures the gap between surfaces. Without it a circle would count as its centre point and
  // touch too late.
  in.useRadii = true;
  // Conservative advancement: step the caster forward by the gap over the closing
  // speed until the gap closes. Never steps past first contact, so thin targets
  // are not skipped however long the sweep.
  constexpr float kTolerance = 1e-5f;
  float t = 0;
  Vector2 lastN{0, 0};
  for (int iter = 0; iter < 64; ++iter) {
    // Only the caster moves; b stays where it is. With a gap of 3 and a translation of (10, 0)
    // straight at b, the first step sets t to 3 / 10 = 0.3, and the next pass finds the gap closed
    // and reports 0.3.
    in.transformA.p = B(translation * t);
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh; the struct has no initial values of its own.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance <= kTolerance) {
      fraction = t;
      point = V(out.pointB);
      // At contact the closest points coincide and give no direction, so the normal comes from the
      // step before. On the first pass there is none, and the reverse of the travel is used.
      normal = iter == 0 ? -translation.Normalized() : -lastN;
      return true;
    }
    Vector2 n = (V(out.pointB) - V(out.pointA)) / out.distance;
    float closing = Vector2::Dot(translation, n);
    // Both shapes are convex, so if the caster gains nothing along the line between the closest
    // points, it can never reach b.
    if (closing <= 1e-9f) return false;  // moving away from or along the separating line
    lastN = n;
    t += out.distance / closing;
    if (t > 1.0f) return false;
  }
  return false;
}

int PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, const QueryFilter& f,
                             std::span<RaycastHit2D> out) const {
  Vector2 dir = direction.Normalized();
  // A distance without a direction describes no ray. Distance 0 goes on as a point test at the
  // origin.
  if (dir.SqrMagnitude() == 0 && distance > 0) return 0;
  distance = std::max(distance, 0.0f);
  Vector2 end = origin + dir * distance;
  Vector2 rmin{std::min(origin.x, end.x), std::min(origin.y, end.y)};
  Vector2 rmax{std::max(origin.x, end.x), std::max(origin.y, end.y)};
  int count = 0;
  WorldShape s;
  for (Collider2D* c : colliders_) {
    // The order matters: s is reused for each collider, and its bounds are valid only after
    // ComputeWorldShape succeeds.
    if (!Accepts(c, f) || !c->ComputeWorldShape(s) || !BoundsOverlap(rmin, rmax, s.min, s.max)) continue;
    float d;
    Vector2 n;
    if (!RayShape(origin, dir, distance, s, d, n)) continue;
    RaycastHit2D h;
    h.collider = c;
    h.distance = d;
    h.fraction = distance > 0 ? d / distance : 0;
    h.point = origin + dir * d;
    h.normal = n;
    count = InsertSorted(out, count, h, Nearer);
  }
  return count;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& f) const {
  // A buffer of one keeps just the nearest hit. On a miss h stays as constructed, with a null
  // collider, and tests false.
  RaycastHit2D h;
  RaycastAll(origin, direction, distance, f, std::span<RaycastHit2D>(&h, 1));
  return h;
}

int PhysicsWorld::Sweep(const WorldShape& shape, Vector2 direction, float distance, const QueryFilter& f,
                        std::span<RaycastHit2D> out, const Collider2D* self) const {
  Vector2 dir = direction.Normalized();
  // Unlike a ray, a sweep without a direction becomes an overlap test at the start position.
  if (dir.SqrMagnitude() == 0) distance = 0;
  distance = std::max(distance, 0.0f);
  Vector2 tr = dir * distance;
  // Bounds of the start and end positions together: a box spanning x 0 to 1 and moved by -3 covers
  // -3 to 1.
  Vector2 smin{std::min(shape.min.x, shape.min.x + tr.x), std::min(shape.min.y, shape.min.y + tr.y)};
  Vector2 smax{std::max(shape.max.x, shape.max.x + tr.x), std::max(shape.max.y, shape.max.y + tr.y)};
  int count = 0;
  WorldShape s;
  for (Collider2D* c : colliders_) {
    if (c == self || !Accepts(c, f) || !c->ComputeWorldShape(s) || !BoundsOverlap(smin, smax, s.min, s.max)) continue;
    RaycastHit2D h;
    h.collider = c;
    // Tested before the sweep, because ShapeCast can only answer an initial overlap with the
    // reverse of the travel, while the manifold gives a real contact normal, even with no travel.
    if (ShapesOverlap(shape, s)) {
      Vector2 nAB;
      OverlapContact(shape, s, h.point, nAB);
      // The contact normal runs from the caster to the collider; a hit's normal points back at the
      // caster.
      h.normal = -nAB;
      h.distance = 0;
      h.fraction = 0;
    } else {
      float t;
      if (distance <= 0 || !ShapeCast(shape, tr, s, t, h.point, h.normal)) continue;
      h.fraction = t;
      h.distance = t * distance;
    }
    count = InsertSorted(out, count, h, Nearer);
  }
  return count;
}

RaycastHit2D PhysicsWorld::BoxCast(Vector2 center, Vector2 size, float angleDeg, Vector2 direction, float distance,
                                   const QueryFilter& f) const {
  RaycastHit2D h;
  Sweep(MakeBox(center, size, angleDeg), direction, distance, f, std::span<RaycastHit2D>(&h, 1));
  return h;
}

int PhysicsWorld::BoxCastAll(Vector2 center, Vector2 size, float angleDeg, Vector2 direction, float distance,
                             const QueryFilter& f, std::span<RaycastHit2D> out) const {
  return Sweep(MakeBox(center, size, angleDeg), direction, distance, f, out);
}

RaycastHit2D PhysicsWorld::CircleCast(Vector2 center, float radius, Vector2 direction, float distance,
                                      const QueryFilter& f) const {
  RaycastHit2D h;
  Sweep(MakeCircle(center, radius), direction, distance, f, std::span<RaycastHit2D>(&h, 1));
  return h;
}

int PhysicsWorld::CircleCastAll(Vector2 center, float radius, Vector2 direction, float distance,
                                const QueryFilter& f, std::span<RaycastHit2D> out) const {
  return Sweep(MakeCircle(center, radius), direction, distance, f, out);
}

RaycastHit2D PhysicsWorld::ColliderCast(const Collider2D& c, Vector2 direction, float distance,
                                        const QueryFilter& f) const {
  RaycastHit2D h;
  ColliderCastAll(c, direction, distance, f, std::span<RaycastHit2D>(&h, 1));
  return h;
}

int PhysicsWorld::ColliderCastAll(const Collider2D& c, Vector2 direction, float distance, const QueryFilter& f,
                                  std::span<RaycastHit2D> out) const {
  WorldShape shape;
  if (!c.isActiveAndEnabled() || !c.ComputeWorldShape(shape)) return 0;
  // Only c itself is left out. Other colliders on its object are still hit unless the filter
  // ignores that object.
  return Sweep(shape, direction, distance, f, out, &c);
}

int PhysicsWorld::Overlap(const WorldShape& shape, const QueryFilter& f, std::span<Collider2D*> out) const {
  int count = 0;
  WorldShape s;
  for (Collider2D* c : colliders_) {
    // Stops as soon as the buffer is full, so a small buffer holds the earliest registered
    // overlaps, not the nearest. An empty one returns 0 at once.
    if (count >= static_cast<int>(out.size())) break;
    if (!Accepts(c, f) || !c->ComputeWorldShape(s)) continue;
    if (ShapesOverlap(shape, s)) out[count++] = c;
  }
  return count;
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDeg, const QueryFilter& f) const {
  Collider2D* c = nullptr;
  Overlap(MakeBox(center, size, angleDeg), f, std::span<Collider2D*>(&c, 1));
  return c;
}

int PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg, const QueryFilter& f,
                                std::span<Collider2D*> out) const {
  return Overlap(MakeBox(center, size, angleDeg), f, out);
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, const QueryFilter& f) const {
  Collider2D* c = nullptr;
  Overlap(MakeCircle(center, radius), f, std::span<Collider2D*>(&c, 1));
  return c;
}

int PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, const QueryFilter& f,
                                   std::span<Collider2D*> out) const {
  return Overlap(MakeCircle(center, radius), f, out);
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, const QueryFilter& f) const {
  WorldShape s;
  b2Transform id = Identity();
  for (Collider2D* c : colliders_) {
    if (!Accepts(c, f) || !c->ComputeWorldShape(s)) continue;
    // A cheap bounds test first, so a Box2D shape is built only for colliders whose box contains
    // the point.
    if (point.x < s.min.x || point.x > s.max.x || point.y < s.min.y || point.y > s.max.y) continue;
    B2Shape bs(s);
    if (bs.shape->TestPoint(id, B(point))) return c;
  }
  return nullptr;
}

}  // namespace ink::physics
