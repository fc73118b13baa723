/*
 * Switches the skeleton's afterimages on and off and tints them from the fighter that owns this
 * node. running() reports the last request, even when there is no SkeletonGhost to show it.
 */
#include "battle/fighter/GhostEffect.h"

#include "battle/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace ink {

REGISTER_COMPONENT(GhostEffect);

void GhostEffect::Awake() { skeletonGhost = GetComponentInChildren<skel::SkeletonGhost>(true); }

void GhostEffect::RunGhostFx() {
  running_ = true;
  if (!skeletonGhost) return;
  // Afterimages in the fighter's own ghost colour, lightened to read on dark skies.
  const BaseCharacter* f = nullptr;
  // The search includes this node and stops at the nearest fighter above it.
  for (Transform* t = transform(); !f && t; t = t->parent()) f = t->gameObject()->GetComponent<BaseCharacter>();
  // The power table is tested before currentPowerData() is read; a fighter without one gets the
  // untinted run.
  if (f && !f->levelPowerInfo.empty())
    skeletonGhost->Run(Color::Lerp(f->currentPowerData().ghostColor.WithAlpha(1), Color::White(), 0.3f));
  else
    skeletonGhost->Run();
}

void GhostEffect::StopGhostFx() {
  running_ = false;
  if (skeletonGhost) skeletonGhost->Stop();
}

}  // namespace ink
