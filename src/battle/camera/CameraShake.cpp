/*
 * Jitters a transform around a stored rest position while a countdown runs, then puts it back
 * there. The shake calls only set the countdown, amplitude and decay scale; Update does the
 * moving, with a new random offset each frame. OnEnable has to store the rest position before the
 * first Update, because Update writes whole local positions rather than adding to the current one.
 */
#include "battle/camera/CameraShake.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(CameraShake);

void CameraShake::Reflect(FieldVisitor& v) {
  v("maxShakeAmount", maxShakeAmount);
  v("decayRate", decayRate, FieldOpt::Optional);
  if (!v.reading()) return;
  if (maxShakeAmount < 0) {
    v.Error("maxShakeAmount", "must not be negative");
    maxShakeAmount = 0.7f;
  }
  if (decayRate < 0) {
    v.Error("decayRate", "must not be negative");
    decayRate = 2.0f;
  }
}

void CameraShake::Awake() {
  camTransform = transform();
  // Derived from the engine's seed, so equal seeds give equal shakes, while the XOR keeps this
  // seed different from the engine's own.
  random_.Seed(engine().random().seed() ^ 0x9e3779b97f4a7c15ull);
}

void CameraShake::OnEnable() {
  if (!camTransform) camTransform = transform();
  originalPos = camTransform->localPosition();
}

void CameraShake::OnDisable() {
  // Back to rest, or the next OnEnable would take a jittered spot as rest.
  if (!camTransform) return;
  shakeDuration = 0.0f;
  camTransform->SetLocalPosition(originalPos);
  camTransform->SetLocalRotation(0.0f);
}

void CameraShake::Shake() {
  shakeDuration = kNormalDuration;
  shakeAmount = maxShakeAmount;
  decayScale_ = 1.0f;
}

void CameraShake::ShakeShort() {
  shakeDuration = kShortDuration;
  shakeAmount = maxShakeAmount * 0.5f;
  decayScale_ = 1.0f;
}

void CameraShake::ShakeHard() {
  shakeDuration = kHardDuration;
  shakeAmount = maxShakeAmount;
  // With the default 0.7 and 2.0, the amplitude ends near 0.7 - 2.0 * 0.5 * 0.25 = 0.45; a normal
  // shake ends near 0.1.
  decayScale_ = 0.5f;  // a heavy blow keeps most of its swing to the end
}

void CameraShake::Update() {
  const Time& t = engine().time();
  // The random offsets below do not depend on deltaTime, so without this return the node would go
  // on jittering during a pause.
  if (t.timeScale == 0.0f) return;  // paused: frozen where it is
  if (shakeDuration > 0.0f) {
    camTransform->SetLocalPosition(originalPos + random_.insideUnitSphere() * shakeAmount);
    camTransform->SetLocalRotation(random_.value() * shakeAmount);
    shakeDuration -= t.deltaTime;
    shakeAmount = std::max(0.0f, shakeAmount - decayRate * decayScale_ * t.deltaTime);
  } else {
    shakeDuration = 0.0f;
    camTransform->SetLocalPosition(originalPos);
    camTransform->SetLocalRotation(0.0f);
  }
}

}  // namespace ink
