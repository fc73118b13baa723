#pragma once
// Shakes the camera node under the rig. The rig moves the whole view; this only
// jitters the node around its rest position, so the two never fight.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace ink {

class CameraShake : public Component {
 public:
  static constexpr float kNormalDuration = 0.3f;
  static constexpr float kShortDuration = 0.15f;
  static constexpr float kHardDuration = 0.25f;

  Transform* camTransform = nullptr;
  float shakeDuration = 0.0f;   // seconds of shaking left
  float shakeAmount = 0.0f;     // current amplitude, world units
  float maxShakeAmount = 0.7f;
  float decayRate = 2.0f;       // amplitude lost per second of shaking, world units
  Vector3 originalPos{};        // the node's rest position

  // A new shake replaces a running one.
  void Shake();       // 0.3 s from the full amplitude
  void ShakeShort();  // 0.15 s from half of it
  void ShakeHard();   // 0.25 s from the full amplitude, fading at half the rate

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Its own stream, so a presentation effect never shifts gameplay's draws.
  Random random_;
  float decayScale_ = 1.0f;
};

}  // namespace ink
