#include "battle/fighter/FighterEffectSpam.h"

#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(FighterEffectSpam);

void FighterEffectSpam::Init() { initialised_ = true; }

void FighterEffectSpam::ActiveTransformAuraFx() {
  ++transformBursts_;
  log::Debug("FighterEffectSpam: transformation aura burst on {}", name());
}

void FighterEffectSpam::ActiveSuperAuraFX() { log::Debug("FighterEffectSpam: super aura on {}", name()); }

void FighterEffectSpam::ShowAura(bool isShow, bool isOnGround) {
  log::Debug("FighterEffectSpam: charge aura {} on {} (ground {})", isShow ? "on" : "off", name(), isOnGround);
}

void FighterEffectSpam::ShowAuraTranform(bool isShow) {
  log::Debug("FighterEffectSpam: transformation aura {} on {}", isShow ? "on" : "off", name());
}

}  // namespace ink
