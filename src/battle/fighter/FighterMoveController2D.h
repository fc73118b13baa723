#pragma once
// Movement of a fighter within the arena.
// Stub: only answers whether the fighter stands on the arena's ground; walking,
// flying and collision come with movement and input.
#include "platform/core/Component.h"

namespace ink {

class MapInfo;

class FighterMoveController2D : public Component {
 public:
  bool isGround() const;
  MapInfo* map = nullptr;  // set by the battle driver; without it y <= 0 is the ground
};

}  // namespace ink
