/*
 * Folds submitted triangles, after the canvas transform, into one bounding box and alpha-weighted
 * colour sums, and flags opaque white vertices. The values build up over successive draws until
 * Reset puts back the empty state.
 */
#pragma once
// A null canvas that remembers where and in which colours things were drawn.
#include <algorithm>
#include <limits>

#include "platform/gfx/Canvas.h"

namespace ink::test {

class FxRecordingCanvas : public gfx::NullCanvas {
 public:
  void Triangles(std::span<const gfx::Vertex> v) override {
    gfx::NullCanvas::Triangles(v);
    Affine2D m = transform();
    for (const auto& vert : v) {
      Vector3 p = m.Apply({vert.pos.x, vert.pos.y, 0});
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
      // A vertex with alpha 0.5 adds half its colour, and a fully transparent one adds none,
      // though it still widens the bounds.
      float w = vert.color.a;
      r += vert.color.r * w;
      g += vert.color.g * w;
      b += vert.color.b * w;
      if (blend() == gfx::Blend::Alpha && vert.color.a > 0.99f && vert.color.r > 0.99f && vert.color.g > 0.99f &&
          vert.color.b > 0.99f)
        opaqueWhite = true;
    }
  }
  void Reset() {
    min = {kBig, kBig};
    max = {-kBig, -kBig};
    r = g = b = 0;
    opaqueWhite = false;
  }
  bool drewAnything() const { return max.x >= min.x; }

  static constexpr float kBig = std::numeric_limits<float>::max();
  // Starting inverted lets the first vertex set both corners without a special case.
  Vector2 min{kBig, kBig}, max{-kBig, -kBig};
  double r = 0, g = 0, b = 0;
  bool opaqueWhite = false;
};

}  // namespace ink::test
