#pragma once
// The shine image that UIFlashFX sweeps across a menu widget: a slanted, soft
// white band drawn additively in the UI pass, clipped to the widget's rect.
#include "platform/core/Math.h"
#include "platform/gfx/Drawable.h"

namespace ink {

class UIFlashShine : public gfx::Drawable {
 public:
  UIFlashShine() { pass = gfx::DrawPass::UI; }

  // The widget's rect in UI reference units (min corner and size).
  Vector2 rectPosition{0, 0};
  Vector2 rectSize{200, 80};
  // Band centre relative to the rect's centre; what the sweep moves.
  Vector2 anchoredPosition{0, 0};
  float bandWidth = 36.0f;
  float slant = 25.0f;  // degrees from vertical
  Color color = Color::White().WithAlpha(0.0f);

  Rect rect() const { return {rectPosition.x, rectPosition.y, rectSize.x, rectSize.y}; }

  void Reflect(FieldVisitor& v) override;
  void Draw(gfx::Canvas& canvas) override;
};

}  // namespace ink
