#pragma once
// A looping shine over a menu widget: after a random delay of up to a second,
// every Interval seconds the shine fades in and out while it sweeps from its
// start position to the mirrored one over Duration seconds.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class UIFlashShine;

class UIFlashFX : public Component {
 public:
  static constexpr float kPeakAlpha = 0.8f;

  float Duration = 0.6f;  // seconds of one sweep
  float Interval = 3.0f;  // seconds between sweep starts
  UIFlashShine* mFlashFX = nullptr;
  Vector2 mFXInitPos{};

  bool sweeping() const { return sweeping_; }

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Sequence Loop();
  void StartSweep();
  void ApplySweep();

  bool sweeping_ = false;
  float sweepTime_ = 0.0f;
};

}  // namespace ink
