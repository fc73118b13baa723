#include "battle/fighter/GhostEffect.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace ink {

REGISTER_COMPONENT(GhostEffect);

void GhostEffect::Awake() { skeletonGhost = GetComponentInChildren<skel::SkeletonGhost>(true); }

void GhostEffect::RunGhostFx() {
  running_ = true;
  if (skeletonGhost) skeletonGhost->Run();
}

void GhostEffect::StopGhostFx() {
  running_ = false;
  if (skeletonGhost) skeletonGhost->Stop();
}

}  // namespace ink
