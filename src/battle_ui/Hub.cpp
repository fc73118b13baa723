#include "battle_ui/Hub.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(Hub);

void Hub::SetAvatar(int charId, bool isPlayer) {
  avatar_ = charId;
  log::Debug("Hub {}: avatar of {} {}", name(), isPlayer ? "hero" : "opponent", charId);
}

void Hub::SetHp(float hp) { hp_ = math::Clamp01(hp); }

void Hub::SetKi(float ki, float) { ki_ = ki; }

}  // namespace ink
