#include "battle/player/SkillOverlay.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(SkillOverlay);

void SkillOverlay::Reflect(FieldVisitor& v) {
  v("color", color);
  v("sortingOrder", sortingOrder);
}

void SkillOverlay::Draw(gfx::Canvas& canvas) {
  // Far beyond any arena and zoom: the camera sees it wherever it looks.
  canvas.FillRect({-4000, -4000, 8000, 8000}, color);
}

}  // namespace ink
