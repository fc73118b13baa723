/*
 * Draws a slanted band of light as two gradient quads that share a bright middle edge. The band's
 * centre is the rect's centre plus anchoredPosition, so moving that one field slides the light
 * across the widget.
 */
#include "battle/camera/UIFlashShine.h"

#include <array>
#include <cmath>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(UIFlashShine);

void UIFlashShine::Reflect(FieldVisitor& v) {
  v("sortingOrder", sortingOrder);
  v("rectPosition", rectPosition);
  v("rectSize", rectSize);
  v("anchoredPosition", anchoredPosition);
  v("bandWidth", bandWidth);
  v("slant", slant);
  v("color", color);
  if (v.reading() && (rectSize.x < 0 || rectSize.y < 0)) {
    v.Error("rectSize", "must not be negative");
    rectSize = {0, 0};
  }
}

void UIFlashShine::Draw(gfx::Canvas& canvas) {
  if (color.a <= 0.0f || rectSize.x <= 0.0f || rectSize.y <= 0.0f || bandWidth <= 0.0f) return;
  const Rect r = rect();
  const Vector2 c = r.Center() + anchoredPosition;
  const float halfH = r.h * 0.5f, halfW = bandWidth * 0.5f;
  // Half the sideways shift between bottom and top: a slant of 25 degrees on a height of 80 gives
  // tan(25) * 40, about 18.7. The clamp keeps the tangent from growing without bound near 90
  // degrees.
  const float lean = std::tan(math::Clamp(slant, -80.0f, 80.0f) * kDeg2Rad) * halfH;
  // Three vertical edges, leaning right at the top: transparent, bright, transparent.
  const Color edge = color.WithAlpha(0.0f);
  const Vector2 bl{c.x - halfW - lean, c.y - halfH}, tl{c.x - halfW + lean, c.y + halfH};
  const Vector2 bm{c.x - lean, c.y - halfH}, tm{c.x + lean, c.y + halfH};
  const Vector2 br{c.x + halfW - lean, c.y - halfH}, tr{c.x + halfW + lean, c.y + halfH};
  const std::array<gfx::Vertex, 12> v{{
      {bl, edge}, {bm, color}, {tm, color}, {bl, edge}, {tm, color}, {tl, edge},
      {bm, color}, {br, edge}, {tr, edge}, {bm, color}, {tr, edge}, {tm, color},
  }};
  // The sweep can carry the band past the rect, and the clip hides that part.
  canvas.PushClip(r);
  canvas.SetBlend(gfx::Blend::Additive);
  canvas.Triangles(v);
  // Blend and clip are canvas state, so both are put back for whatever draws next.
  canvas.SetBlend(gfx::Blend::Alpha);
  canvas.PopClip();
}

}  // namespace ink
