#pragma once
// Marks a UI subtree that scripts may tap besides the views and dialogs: a
// full-screen overlay (priority 100 and above: it hides everything else while
// shown) or a screen's own controls (below 100: tappable while the current
// view offers nothing of its own, such as the fight's pause button).
#include "platform/core/Component.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

class TapSurface : public Component {
 public:
  static constexpr int kOverlay = 100;
  int priority = 0;
  void Reflect(FieldVisitor& v) override { v("priority", priority, FieldOpt::Optional); }
};

}  // namespace ink
