/*
 * Starts an animator state with a completion callback that raises eventComplete; a node without an
 * animator answers false.
 */
#include "ui/AnimationSelectMap.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/UIAnimator.h"

namespace ink {

REGISTER_COMPONENT(AnimationSelectMap);

bool AnimationSelectMap::Play(const std::string& state) {
  auto* a = GetComponent<ui::UIAnimator>();
  if (!a) return false;
  return a->Play(state, [this] { AnimationMapComplete(); }) >= 0;
}

}  // namespace ink
