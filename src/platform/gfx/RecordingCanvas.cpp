/*
 * Appends each drawn triangle, already transformed and faded, to one vertex list, and extends the
 * last batch while the blend mode stays the same.
 */
#include "platform/gfx/RecordingCanvas.h"

#include <algorithm>

namespace ink::gfx {

void RecordingCanvas::Triangles(std::span<const Vertex> v) {
  if (v.empty()) return;
  const Affine2D m = transform();
  const float a = alpha();
  // Only the last batch can grow: Alpha, Additive, Alpha gives three batches, since merging the
  // two Alpha runs would change the drawing order.
  if (batches.empty() || batches.back().blend != blend())
    batches.push_back({blend(), static_cast<uint32_t>(vertices.size()), 0});
  for (const Vertex& x : v) {
    const Vector3 p = m.Apply(Vector3{x.pos.x, x.pos.y, 0});
    vertices.push_back({{p.x, p.y}, x.color.WithAlpha(x.color.a * a)});
  }
  batches.back().count += static_cast<uint32_t>(v.size());
}

Rect RecordingCanvas::Bounds() const {
  if (vertices.empty()) return {};
  float x0 = vertices[0].pos.x, x1 = x0, y0 = vertices[0].pos.y, y1 = y0;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.pos.x);
    x1 = std::max(x1, v.pos.x);
    y0 = std::min(y0, v.pos.y);
    y1 = std::max(y1, v.pos.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ink::gfx
