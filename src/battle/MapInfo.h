#pragma once
// The arena: bounds used by movement and the AI, and the fighters' start points.
// On the arena's root object, which carries the tag "MAP".
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class MapInfo : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  float left = -320, right = 320, sky = 300, ground = 0;
  Transform* p1SpawmPoint = nullptr;
  Transform* p2SpawmPoint = nullptr;

  Vector3 P1Spawn() const;
  Vector3 P2Spawn() const;
};

}  // namespace ink
