#pragma once
// The battle camera controller, on the camera rig of the battle scene. Frames
// both fighters (midpoint, zoom out when far apart), focuses on one fighter for
// special moves and end-of-fight shots, keeps the view inside the arena and
// starts the shakes that the CameraShake under the rig plays.
//
// Inert until SetP; still until the battle's loading overlay starts to hide.
#include <functional>

#include "battle/camera/CameraInputs.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace ink {

namespace gfx {
class Camera;
}
class CameraShake;
class MapInfo;

class CameraFxHandle : public SingletonMono<CameraFxHandle> {
 public:
  static constexpr float kTutorialZoomFactor = 1.2f;
  static constexpr float kRigStepPerFrame = 10.0f;  // fixed step, not scaled by frame time
  static constexpr float kRigZ = -30.0f;
  static constexpr float kEdgeInsetX = 5.0f, kEdgeInsetY = 20.0f;
  static constexpr float kGroundMargin = 60.0f, kSkyMargin = 20.0f, kSideMargin = 20.0f;

  // Authored.
  float orthographicSizeStart = 60.0f;  // focus shots and while the fight is not running
  float orthographicSizeMin = 70.0f;    // fighters close
  float orthographicSizeMax = 140.0f;   // fighters far apart
  float smoothChangeSize = 0.3f;        // zoom smoothing time, seconds
  float smoothShowP1 = 0.3f;            // zoom smoothing time while focusing on the player

  gfx::Camera* mainCamera = nullptr;
  CameraShake* shake = nullptr;
  Transform* _trans = nullptr;  // the rig
  Transform* playerP1 = nullptr;
  Transform* npcP2 = nullptr;
  bool isInitDone = false;
  float verticalSize = 0.0f, horizontalSize = 0.0f;  // kept for authored data; unused
  float minCamHeight = 0.0f;   // vertical distance above which the camera zooms out
  float minCamWidth = 180.0f;  // horizontal distance above which the camera zooms out
  MapInfo* mapInfo = nullptr;  // the arena's bounds, found at SetP
  Vector3 targetPosition{};
  float targetOrthographicSize = 0.0f;
  bool showOnlyP1 = false, showOnlyP2 = false;
  float smoothOrthographic = 0.0f;  // rate state of the zoom smoothing
  float _orthographicSizeMin = 0.0f, _orthographicSizeMax = 0.0f, _zoomSize = 0.0f;

  // Bounds used while no arena is known (no object tagged "MAP" with a MapInfo).
  ArenaBounds fallbackArena;

  // Battle phase, read every frame. Unset, they read the battle driver
  // (InGameManager.hideLoading, InGameManager.isFighting; loading hidden and
  // fighting when there is none) and GameManager.isTutorialBattle. Tools and
  // tests that frame without a battle driver set them.
  std::function<bool()> isLoadingHidden;
  std::function<bool()> isFightRunning;
  std::function<bool()> isTutorialBattle;

  // Takes the fighters' root nodes and starts framing them.
  void SetP(Transform* p1_, Transform* p2_);
  // Back to framing both fighters with the authored sizes.
  void ResetShow();
  // Focus on the player / the opponent; a size above 0 replaces the focus zoom
  // size. It never zooms out further than orthographicSizeMax: callers ask for
  // sizes of their own, and beyond the far-apart size the fighters get too
  // small to read.
  void ShowP1(float orthographicSize);
  void ShowP2(float orthographicSize);
  void ShakeNormal();  // 0.3 s at the full amplitude
  void ShakeShort();   // 0.15 s at half of it
  void ShakeHard();    // a finishing or knock-back blow: 0.25 s at the full amplitude

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // The bounds framing uses now: the arena's, else fallbackArena.
  ArenaBounds Arena() const;

 private:
  bool LoadingHidden() const;
  bool FightRunning() const;
  bool TutorialBattle() const;
  // Drops the fighter, camera and shake pointers when their objects go (a
  // fallen survival opponent is freed before the next SetP).
  void OnFreed(GameObject* go, Component* c);
  int destroyListener_ = 0;
  bool tutorialZoomApplied_ = false;
  bool warnedMissing_ = false;
};

}  // namespace ink
