/*
 * Turns each submitted vertex into world space and folds it into a bounding box, alpha-weighted
 * colour sums and a second box for opaque white. Tests draw one effect or layer into it and read
 * the public fields afterwards. Results pile up across calls until Reset.
 */
#pragma once
// A null canvas that remembers the bounds and colours of what was drawn.
#include <algorithm>
#include <limits>

#include "platform/gfx/Canvas.h"

namespace ink::test {

class BoundsCanvas : public gfx::NullCanvas {
 public:
  void Triangles(std::span<const gfx::Vertex> v) override {
    gfx::NullCanvas::Triangles(v);
    Affine2D m = transform();
    for (const auto& vert : v) {
      Vector3 p = m.Apply({vert.pos.x, vert.pos.y, 0});
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
      // Faint vertices count less, so the sums tell which hue dominates, not how many vertices
      // were drawn.
      float w = vert.color.a;
      r += vert.color.r * w;
      g += vert.color.g * w;
      b += vert.color.b * w;
      // Additive white does not count as opaque; 0.99 leaves room for float rounding.
      if (blend() == gfx::Blend::Alpha && vert.color.a > 0.99f && vert.color.r > 0.99f && vert.color.g > 0.99f &&
          vert.color.b > 0.99f) {
        opaqueWhite = true;
        whiteMin = {std::min(whiteMin.x, p.x), std::min(whiteMin.y, p.y)};
        whiteMax = {std::max(whiteMax.x, p.x), std::max(whiteMax.y, p.y)};
      }
    }
  }
  void Reset() {
    min = {kBig, kBig};
    max = {-kBig, -kBig};
    r = g = b = 0;
    opaqueWhite = false;
    whiteMin = {kBig, kBig};
    whiteMax = {-kBig, -kBig};
  }
  // Width of the opaque white part (0 when there is none).
  float whiteSpan() const { return opaqueWhite ? std::max(whiteMax.x - whiteMin.x, whiteMax.y - whiteMin.y) : 0.0f; }
  // The empty box is inverted (min above max), so this stays false until a vertex arrives.
  bool drewAnything() const { return max.x >= min.x; }

  static constexpr float kBig = std::numeric_limits<float>::max();
  Vector2 min{kBig, kBig}, max{-kBig, -kBig};
  Vector2 whiteMin{kBig, kBig}, whiteMax{-kBig, -kBig};
  double r = 0, g = 0, b = 0;
  bool opaqueWhite = false;
};

}  // namespace ink::test
