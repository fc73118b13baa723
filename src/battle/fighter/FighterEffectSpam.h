#pragma once
// The fighter's effect spawner.
// Stub: logs the effects it would show; pooling and effect templates come later.
#include "platform/core/Component.h"

namespace ink {

class FighterEffectSpam : public Component {
 public:
  void Init();
  void ActiveTransformAuraFx();
  void ActiveSuperAuraFX();
  void ShowAura(bool isShow, bool isOnGround);
  void ShowAuraTranform(bool isShow);
  bool initialised() const { return initialised_; }
  int transformBursts() const { return transformBursts_; }

 private:
  bool initialised_ = false;
  int transformBursts_ = 0;
};

}  // namespace ink
