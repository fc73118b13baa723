/*
 * Steers the battle camera's position and zoom. SetP looks up the arena, the camera and the shake,
 * stores the two fighters and resets the working sizes; from then on LateUpdate computes a target
 * from the fighters' positions each frame, clamps it to the arena and moves the rig and the zoom
 * towards it. ShowP1, ShowP2 and ResetShow only change the flags and sizes that LateUpdate reads.
 * A destroy listener clears the stored pointers when their objects go, and framing then waits for
 * the next SetP.
 */
#include "battle/camera/CameraFxHandle.h"

#include "platform/util/ThisPlatform.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/MapInfo.h"
#include "battle/camera/CameraShake.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

// Falls back to 16:9 when no screen size is known, which also keeps the callers from dividing by
// zero.
float ScreenAspect() {
  ScreenSize s = ThisPlatform::screenSize();
  return (s.width > 0 && s.height > 0) ? static_cast<float>(s.width) / static_cast<float>(s.height) : 16.0f / 9.0f;
}

REGISTER_COMPONENT(CameraFxHandle);


void CameraFxHandle::Reflect(FieldVisitor& v) {
  v("orthographicSizeStart", orthographicSizeStart);
  v("orthographicSizeMin", orthographicSizeMin);
  v("orthographicSizeMax", orthographicSizeMax);
  v("smoothChangeSize", smoothChangeSize);
  v("smoothShowP1", smoothShowP1);
  v("minCamWidth", minCamWidth);
  // The checks run only on reading. A bad value is reported and replaced by the member's default,
  // since a zero or negative size would break the framing below.
  if (!v.reading()) return;
  auto positive = [&](const char* name, float& f, float fallback) {
    // Written as a negation so that NaN is rejected too; f <= 0 would let it through.
    if (!(f > 0)) {
      v.Error(name, "must be greater than 0");
      f = fallback;
    }
  };
  positive("orthographicSizeStart", orthographicSizeStart, 60.0f);
  positive("orthographicSizeMin", orthographicSizeMin, 70.0f);
  positive("orthographicSizeMax", orthographicSizeMax, 140.0f);
  positive("minCamWidth", minCamWidth, 180.0f);
  if (smoothChangeSize < 0) { v.Error("smoothChangeSize", "must not be negative"); smoothChangeSize = 0.3f; }
  if (smoothShowP1 < 0) { v.Error("smoothShowP1", "must not be negative"); smoothShowP1 = 0.3f; }
}

void CameraFxHandle::Awake() {
  destroyListener_ = engine().AddDestroyListener([this](GameObject* go, Component* c) { OnFreed(go, c); });
}

void CameraFxHandle::OnDestroy() {
  if (destroyListener_) engine().RemoveDestroyListener(destroyListener_);
  destroyListener_ = 0;
}

// A non-null c means one component was removed and its object stays; a null c means the whole
// object goes. The second case reads gameObject() through the stored pointers, so it has to run
// while they are still valid.
void CameraFxHandle::OnFreed(GameObject* go, Component* c) {
  if (c) {  // a single component removed
    if (c == static_cast<Component*>(mainCamera)) mainCamera = nullptr;
    if (c == static_cast<Component*>(shake)) shake = nullptr;
    if (c == static_cast<Component*>(mapInfo)) mapInfo = nullptr;
    return;
  }
  if (mapInfo && mapInfo->gameObject() == go) mapInfo = nullptr;
  if (playerP1 && playerP1->gameObject() == go) playerP1 = nullptr;
  if (npcP2 && npcP2->gameObject() == go) npcP2 = nullptr;
  if (mainCamera && mainCamera->gameObject() == go) mainCamera = nullptr;
  if (shake && shake->gameObject() == go) shake = nullptr;
}

void CameraFxHandle::SetP(Transform* p1_, Transform* p2_) {
  Engine& e = engine();
  GameObject* map = e.FindWithTag("MAP");
  mapInfo = map ? map->GetComponent<MapInfo>() : nullptr;
  if (!mapInfo)
    log::Warn("CameraFxHandle: no MapInfo on an object tagged \"MAP\"; framing inside {}..{} x {}..{}",
              fallbackArena.left, fallbackArena.right, fallbackArena.ground, fallbackArena.sky);
  _trans = transform();

  targetPosition = _trans->position();
  targetOrthographicSize = orthographicSizeMin;
  _orthographicSizeMin = orthographicSizeMin;
  _orthographicSizeMax = orthographicSizeMax;
  _zoomSize = orthographicSizeStart;
  // A focus left over from the previous opponent must not carry into the new framing.
  showOnlyP1 = showOnlyP2 = false;

  mainCamera = gfx::Camera::main();
  // The main camera comes first; one under the rig is used only when there is none.
  if (!mainCamera) mainCamera = GetComponentInChildren<gfx::Camera>(true);
  shake = GetComponentInChildren<CameraShake>(true);
  playerP1 = p1_;
  npcP2 = p2_;
  isInitDone = true;
  warnedMissing_ = false;

  // Gives the vertical limit the screen's proportions: a width of 180 at 16:9 makes 101.25.
  // Fighters further apart than either limit get the far-apart zoom.
  minCamHeight = minCamWidth / ScreenAspect();

  // Applied once: a second SetP in the same tutorial must not grow it again.
  if (TutorialBattle() && !tutorialZoomApplied_) {
    orthographicSizeMin *= kTutorialZoomFactor;
    tutorialZoomApplied_ = true;
  }
}

void CameraFxHandle::ResetShow() {
  showOnlyP1 = showOnlyP2 = false;
  _orthographicSizeMin = orthographicSizeMin;
  _orthographicSizeMax = orthographicSizeMax;
  _zoomSize = orthographicSizeStart;
}

void CameraFxHandle::ShowP1(float orthographicSize) {
  // Zero or less keeps the current focus size. With a maximum of 140, a request for 200 becomes
  // 140.
  if (orthographicSize > 0) _zoomSize = std::min(orthographicSize, orthographicSizeMax);
  // With this set, LateUpdate uses the player's position for both points, so the far-apart test
  // cannot trigger and _zoomSize becomes the zoom target. It lasts until ShowP2, ResetShow or
  // SetP.
  showOnlyP1 = true;
  showOnlyP2 = false;
}

void CameraFxHandle::ShowP2(float orthographicSize) {
  if (orthographicSize > 0) _zoomSize = std::min(orthographicSize, orthographicSizeMax);
  showOnlyP1 = false;
  showOnlyP2 = true;
}

void CameraFxHandle::ShakeNormal() {
  if (shake) shake->Shake();
}

void CameraFxHandle::ShakeShort() {
  if (shake) shake->ShakeShort();
}

void CameraFxHandle::ShakeHard() {
  if (shake) shake->ShakeHard();
}

ArenaBounds CameraFxHandle::Arena() const {
  if (!mapInfo) return fallbackArena;
  return {mapInfo->left, mapInfo->right, mapInfo->sky, mapInfo->ground};
}

bool CameraFxHandle::LoadingHidden() const {
  if (isLoadingHidden) return isLoadingHidden();
  InGameManager* g = InGameManager::Find();
  return !g || g->hideLoading;
}

bool CameraFxHandle::FightRunning() const {
  if (isFightRunning) return isFightRunning();
  InGameManager* g = InGameManager::Find();
  return !g || g->isFighting;
}

bool CameraFxHandle::TutorialBattle() const {
  if (isTutorialBattle) return isTutorialBattle();
  return GameManager::Exists() && GameManager::I()->isTutorialBattle;
}

void CameraFxHandle::LateUpdate() {
  if (!isInitDone) return;
  if (!LoadingHidden()) return;
  if (!playerP1 || !npcP2 || !mainCamera || !_trans) {
    // Logs once per SetP rather than every frame; only SetP resets the flag.
    if (!warnedMissing_) {
      // A fighter is missing between a fallen survival opponent and the next SetP.
      if (!mainCamera) log::Warn("CameraFxHandle: no camera under the rig or tagged \"MainCamera\"");
      else log::Debug("CameraFxHandle: waiting for both fighters");
      warnedMissing_ = true;
    }
    return;
  }
  const bool fighting = FightRunning();
  const ArenaBounds arena = Arena();

  // 1. The two points to frame.
  Vector3 a = playerP1->position(), b = npcP2->position();
  if (showOnlyP1) b = a;
  else if (showOnlyP2) a = b;

  // 2. Target zoom.
  if (std::fabs(a.y - b.y) > minCamHeight || std::fabs(a.x - b.x) > minCamWidth)
    targetOrthographicSize = _orthographicSizeMax;
  else if (!fighting || showOnlyP1)
    targetOrthographicSize = _zoomSize;
  else
    targetOrthographicSize = _orthographicSizeMin;

  // 3. Half view size at the current zoom.
  const float h = mainCamera->orthographicSize;
  // orthographicSize is half the view's height, so h and w are half extents: 70 at 16:9 gives a w
  // of about 124.4.
  const float w = h * ScreenAspect();

  // 4-6. Midpoint, unless the opponent would leave the view: then keep the
  // player in view, just inside the edge towards the opponent.
  Vector2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
  // Both the out-of-view tests and the final step work from this position, the one the rig had
  // before this frame's move.
  const Vector3 rig = _trans->position();
  // Measures the opponent against where the rig is now, not against the midpoint. With the rig and
  // the player at 0, w 124.4 and the opponent at 130, the centre goes to 119.4, which leaves the
  // player 5 units inside the left edge.
  if (std::fabs(b.x - rig.x) > w) c.x = a.x <= b.x ? a.x + w - kEdgeInsetX : a.x - w + kEdgeInsetX;
  // The vertical inset is larger: with h 70, the player at 0 and the opponent more than 70 above
  // the rig, the centre goes to 50, and the player stands 20 units above the bottom edge.
  if (std::fabs(b.y - rig.y) > h) c.y = a.y <= b.y ? a.y + h - kEdgeInsetY : a.y - h + kEdgeInsetY;

  // 7. Arena clamps; when the view is larger than the arena, top and right win.
  if (c.y - h < arena.ground - kGroundMargin) c.y = arena.ground - kGroundMargin + h;
  // Has to follow the ground clamp for the top to win. With ground 0, sky 300 and h 140, the
  // centre stays between 80 and 180.
  if (c.y + h > arena.sky + kSkyMargin) c.y = arena.sky + kSkyMargin - h;
  if (c.x - w < arena.left - kSideMargin) c.x = arena.left - kSideMargin + w;
  // With an arena from -320 to 320 and w 248.9, the two side clamps keep the centre within about
  // 91.1 of the middle.
  if (c.x + w > arena.right + kSideMargin) c.x = arena.right + kSideMargin - w;

  // 8. Where the rig heads.
  targetPosition = {c.x, c.y, kRigZ};

  // 9. Zoom, critically damped on game time.
  mainCamera->orthographicSize =
      camera::SmoothDamp(mainCamera->orthographicSize, targetOrthographicSize, smoothOrthographic,
                         showOnlyP1 ? smoothShowP1 : smoothChangeSize, engine().time().deltaTime);

  // 10. Move.
  _trans->SetPosition(camera::MoveTowards(rig, targetPosition, kRigStepPerFrame));
}

}  // namespace ink
