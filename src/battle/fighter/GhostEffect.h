#pragma once
// Afterimage switch over the skeleton's SkeletonGhost; the afterimages take the
// fighter's ghost colour (its stat asset's ghostColor).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

namespace skel {
class SkeletonGhost;
}

class GhostEffect : public Component {
 public:
  void Awake() override;
  void RunGhostFx();                         // in the fighter's ghost colour
  void RunGhostFx(Color) { RunGhostFx(); }  // the colour given is not used: the fighter's own is
  void StopGhostFx();
  void SetSprSortingOrder(int) {}
  bool running() const { return running_; }
  skel::SkeletonGhost* skeletonGhost = nullptr;

 private:
  bool running_ = false;
};

}  // namespace ink
