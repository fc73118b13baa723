#pragma once
// The dark screen overlay of a beam or ultra move's preparation: dims the arena
// behind the fighters (above the scenery, below auras and fighters) while its
// object (InGameManager.objFxBlack) is active.
#include "platform/gfx/Drawable.h"

namespace ink {

class SkillOverlay : public gfx::Drawable {
 public:
  static constexpr int kSortingOrder = -4;
  SkillOverlay() { sortingOrder = kSortingOrder; }
  Color color{0.02f, 0.02f, 0.06f, 0.62f};
  void Reflect(FieldVisitor& v) override;
  void Draw(gfx::Canvas& canvas) override;
};

}  // namespace ink
