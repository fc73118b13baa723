#pragma once
// Collider registry and the 2D queries the game asks of it: ray casts, box and
// circle casts (with or without travel) and overlaps, against layer masks.
// Exact shape tests come from Box2D's shape functions; there is no simulation.
//
// Every query reads the colliders' current transforms, so a collider moved this
// frame is found where it is now. "All" queries write into a caller's buffer,
// nearest first, and return how many they wrote (at most its size): nothing is
// allocated per query.
#include <span>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace ink {
class Engine;
}

namespace ink::physics {

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;       // contact point in world space
  Vector2 normal;      // surface normal of the collider hit, pointing back at the caster
  float distance = 0;  // how far the ray or shape travelled before touching (0: started touching)
  float fraction = 0;  // distance / cast length (0 for casts without travel)
  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
};

// Which colliders a query considers.
struct QueryFilter {
  LayerMask mask = kAllLayers;
  bool hitTriggers = true;
  const GameObject* ignore = nullptr;  // colliders on this object are skipped
  QueryFilter(LayerMask m = kAllLayers) : mask(m) {}  // NOLINT: a mask is the usual filter
  QueryFilter(LayerMask m, const GameObject* ignoreObject) : mask(m), ignore(ignoreObject) {}
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Of(Engine& e);

  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  size_t colliderCount() const { return colliders_.size(); }

  // Ray from origin along direction (normalised here), up to distance. A ray
  // that starts inside a collider hits it at distance 0.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& f) const;
  int RaycastAll(Vector2 origin, Vector2 direction, float distance, const QueryFilter& f,
                 std::span<RaycastHit2D> out) const;

  // Box of `size` centred at `center`, turned by angleDeg, swept along direction
  // for distance. distance 0: an overlap test that still reports a contact point.
  RaycastHit2D BoxCast(Vector2 center, Vector2 size, float angleDeg, Vector2 direction, float distance,
                       const QueryFilter& f) const;
  int BoxCastAll(Vector2 center, Vector2 size, float angleDeg, Vector2 direction, float distance,
                 const QueryFilter& f, std::span<RaycastHit2D> out) const;
  RaycastHit2D CircleCast(Vector2 center, float radius, Vector2 direction, float distance,
                          const QueryFilter& f) const;
  int CircleCastAll(Vector2 center, float radius, Vector2 direction, float distance, const QueryFilter& f,
                    std::span<RaycastHit2D> out) const;

  // A collider's own current shape (turned and scaled with its object), swept
  // along direction; distance 0 tests where it stands. It never finds itself.
  // This is the attack box's test: exact for turned and mirrored boxes.
  RaycastHit2D ColliderCast(const Collider2D& c, Vector2 direction, float distance, const QueryFilter& f) const;
  int ColliderCastAll(const Collider2D& c, Vector2 direction, float distance, const QueryFilter& f,
                      std::span<RaycastHit2D> out) const;

  // Overlaps: the first collider found (creation order), or all of them.
  Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDeg, const QueryFilter& f) const;
  int OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg, const QueryFilter& f,
                    std::span<Collider2D*> out) const;
  Collider2D* OverlapCircle(Vector2 center, float radius, const QueryFilter& f) const;
  int OverlapCircleAll(Vector2 center, float radius, const QueryFilter& f, std::span<Collider2D*> out) const;
  Collider2D* OverlapPoint(Vector2 point, const QueryFilter& f) const;

  // Exact shape tests, also used by the queries.
  static bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
  // Sweeps a along translation; on contact fills fraction (0..1), point and normal (of b).
  static bool ShapeCast(const WorldShape& a, Vector2 translation, const WorldShape& b, float& fraction,
                        Vector2& point, Vector2& normal);
  static bool RayShape(Vector2 origin, Vector2 dir, float maxDistance, const WorldShape& s, float& distance,
                       Vector2& normal);
  static WorldShape MakeBox(Vector2 center, Vector2 size, float angleDeg);
  static WorldShape MakeCircle(Vector2 center, float radius);

 private:
  bool Accepts(const Collider2D* c, const QueryFilter& f) const;
  int Sweep(const WorldShape& shape, Vector2 direction, float distance, const QueryFilter& f,
            std::span<RaycastHit2D> out, const Collider2D* self = nullptr) const;
  int Overlap(const WorldShape& shape, const QueryFilter& f, std::span<Collider2D*> out) const;

  std::vector<Collider2D*> colliders_;  // registration order
};

}  // namespace ink::physics
