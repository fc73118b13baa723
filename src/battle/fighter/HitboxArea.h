#pragma once
// Marks a fighter's body hit area; skills find the fighter they touched through it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class BaseCharacter;

class HitboxArea : public Component {
 public:
  void Awake() override;
  void Reflect(FieldVisitor& v) override;
  BaseCharacter* parent = nullptr;  // found upward when created
  Vector2 size{20, 40};             // box in world units, centred on the node
};

}  // namespace ink
