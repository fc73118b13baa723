#pragma once
// Afterimage switch. Stub: keeps the flag; the renderer draws afterimages later.
#include "platform/core/Component.h"

namespace ink {

class GhostEffect : public Component {
 public:
  void RunGhostFx() { running_ = true; }
  void StopGhostFx() { running_ = false; }
  bool running() const { return running_; }

 private:
  bool running_ = false;
};

}  // namespace ink
