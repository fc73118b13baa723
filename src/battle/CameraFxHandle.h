#pragma once
// The battle camera: frames both fighters, focuses one for special moves, shakes.
// Stub: records the framing requests; the camera rig itself comes with the camera.
#include "platform/core/Singleton.h"

namespace ink {

class CameraFxHandle : public SingletonMono<CameraFxHandle> {
 public:
  void SetP(Transform* p1_, Transform* p2_);
  void ResetShow();
  void ShowP1(float orthographicSize);
  void ShowP2(float orthographicSize);
  void ShakeNormal();
  void ShakeShort();

  Transform* playerP1 = nullptr;
  Transform* npcP2 = nullptr;
  bool isInitDone = false;
  int focus = 0;  // 0 none, 1 player, 2 opponent
  int resets = 0;
};

}  // namespace ink
