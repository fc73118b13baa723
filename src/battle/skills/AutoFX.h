#pragma once
// Two helpers for plain effects: one drifts its node, one retires it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class Transform;

// Moves its node every frame by moveDirection * speed (world space, per second).
class AutoMoveFX : public Component {
 public:
  Vector3 moveDirection{1, 0, 0};
  float speed = 0;
  Transform* m_trans = nullptr;
  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};

// Asks its pool, when spawned, to take the object back after lifeTime seconds.
class AutoDestroyFX : public Component {
 public:
  float lifeTime = 1;
  void Reflect(FieldVisitor& v) override;
  void OnSpawned() override;
};

}  // namespace ink
