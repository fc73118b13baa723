#pragma once
// On an effect template: when the effect is spawned at a blow, the screen
// answers it: a hard camera shake and, for `ultra`, an announced ultra impact
// (the HUD shows the attacker's cut-in); its effects may take the attacker's colours. The attacker is the fighter farther from where the effect appears
// (it appears on the one struck). Presentation only.
#include "platform/core/Component.h"

namespace ink {

class BaseCharacter;

class ImpactCue : public Component {
 public:
  bool shake = true;   // a hard camera shake
  bool ultra = false;  // the HUD's ultra cut-in for the attacker
  bool tint = false;   // the effect takes the attacker's signature colour and accent

  void Reflect(FieldVisitor& v) override;
  void OnSpawned() override;
  void LateUpdate() override;
  // The fighter that dealt a blow landing at `x` (the one farther from it), or null.
  static BaseCharacter* AttackerFor(float x);

 private:
  void Tint();
  BaseCharacter* attacker_ = nullptr;  // only used in the frame it was spawned in
  bool tintPending_ = false;
};

}  // namespace ink
