#pragma once
// Circle of `radius` at `offset` in its object's local frame; the radius grows
// with the larger of the object's two world scale factors.
#include "platform/physics/Collider2D.h"

namespace ink::physics {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool ComputeWorldShape(WorldShape& out) const override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace ink::physics
