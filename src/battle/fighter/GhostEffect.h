#pragma once
// Afterimage switch over the skeleton's SkeletonGhost.
#include "platform/core/Component.h"

namespace ink {

namespace skel {
class SkeletonGhost;
}

class GhostEffect : public Component {
 public:
  void Awake() override;
  void RunGhostFx();  // the colour is not applied
  void StopGhostFx();
  void SetSprSortingOrder(int) {}
  bool running() const { return running_; }
  skel::SkeletonGhost* skeletonGhost = nullptr;

 private:
  bool running_ = false;
};

}  // namespace ink
