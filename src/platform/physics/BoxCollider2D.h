#pragma once
// Axis-aligned box in its object's local frame: `size` centred on `offset`.
// The object's rotation and scale (also mirrored) turn and stretch it.
#include "platform/physics/Collider2D.h"

namespace ink::physics {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  bool ComputeWorldShape(WorldShape& out) const override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace ink::physics
