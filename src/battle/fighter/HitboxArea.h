#pragma once
// Marks a fighter's body hit area (with a collider on the same node); skills
// find the fighter they touched through it.
#include "platform/core/Component.h"

namespace ink {

class BaseCharacter;

class HitboxArea : public Component {
 public:
  // Finds the fighter upward and makes it the owner of the node's collider.
  void Awake() override;
  BaseCharacter* parent = nullptr;
};

}  // namespace ink
