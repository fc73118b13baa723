#include "battle/fighter/FighterMoveController2D.h"

#include "battle/MapInfo.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(FighterMoveController2D);

bool FighterMoveController2D::isGround() const {
  float ground = map ? map->ground : 0.0f;
  return transform()->position().y <= ground + 0.01f;
}

}  // namespace ink
