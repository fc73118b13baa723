#pragma once
// Relays the end of an authored animation: the animation (an animator state on
// the same node, played through UI2DManager::PlayVS or Play below) calls
// AnimationMapComplete when it ends, which raises eventComplete.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ink {

class AnimationSelectMap : public Component {
 public:
  Event eventComplete;

  void AnimationMapComplete() { eventComplete.Invoke(); }
  // Plays the node's animator state and relays its end; false when there is no such state.
  bool Play(const std::string& state);
};

}  // namespace ink
