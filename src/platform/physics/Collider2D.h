#pragma once
// Colliders for 2D queries. A collider follows its object's world transform
// (position, rotation, scale) every time it is queried; it never moves by itself.
// Layer and tag are the GameObject's; the owner is the object it stands for
// (a fighter's hit box names the fighter), itself when none is set.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {
class GameObject;
}

namespace ink::physics {

using LayerMask = uint32_t;  // bit i = layer i
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// A collider's shape in world space: a convex quad or a circle.
struct WorldShape {
  enum class Kind : uint8_t { None, Polygon, Circle };
  Kind kind = Kind::None;
  Vector2 v[4];  // polygon corners, counter-clockwise
  int count = 0;
  Vector2 center;
  float radius = 0;
  Vector2 min, max;  // bounding box
};

class Collider2D : public Component {
 public:
  Vector2 offset{0, 0};
  bool isTrigger = false;
  GameObject* owner = nullptr;

  // The object this collider stands for: `owner`, else its own object.
  GameObject* Owner() const;
  int layer() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;
  // False for a zero-sized or inactive collider.
  virtual bool ComputeWorldShape(WorldShape& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;

};

}  // namespace ink::physics
