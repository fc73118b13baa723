/*
 * Keeps camera requests as plain fields and debug log lines; the sizes passed to ShowP1 and ShowP2
 * are ignored, and naming new targets also clears the focus.
 */
#include "battle/CameraFxHandle.h"

#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(CameraFxHandle);

void CameraFxHandle::SetP(Transform* p1_, Transform* p2_) {
  playerP1 = p1_;
  npcP2 = p2_;
  isInitDone = true;
  focus = 0;
}

void CameraFxHandle::ResetShow() {
  focus = 0;
  ++resets;
}

void CameraFxHandle::ShowP1(float) { focus = 1; }
void CameraFxHandle::ShowP2(float) { focus = 2; }
void CameraFxHandle::ShakeNormal() { log::Debug("camera: normal shake"); }
void CameraFxHandle::ShakeShort() { log::Debug("camera: short shake"); }

}  // namespace ink
