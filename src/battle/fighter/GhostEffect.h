#pragma once
// Afterimage switch over the skeleton's SkeletonGhost.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

namespace skel {
class SkeletonGhost;
}

class GhostEffect : public Component {
 public:
  void Awake() override;
  void RunGhostFx();
  void RunGhostFx(Color) { RunGhostFx(); }  // the colour is not applied
  void StopGhostFx();
  void SetSprSortingOrder(int) {}
  bool running() const { return running_; }
  skel::SkeletonGhost* skeletonGhost = nullptr;

 private:
  bool running_ = false;
};

}  // namespace ink
