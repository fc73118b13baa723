#pragma once
// Small helpers shared by the effect and scenery drawables.
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/gfx/Canvas.h"

namespace ink::fx {

// Stable pseudo-random value in [0, 1) for an integer key.
inline float Hash01(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}
inline float Hash01(uint32_t a, uint32_t b) { return Hash01(a * 0x9E3779B9u + b * 0x85EBCA6Bu + 0x1234567u); }
inline float HashRange(uint32_t a, uint32_t b, float lo, float hi) { return lo + (hi - lo) * Hash01(a, b); }
inline float Fract(float v) { return v - std::floor(v); }
inline float EaseOutCubic(float t) { t = 1 - math::Clamp01(t); return 1 - t * t * t; }
inline float EaseInQuad(float t) { t = math::Clamp01(t); return t * t; }
inline float Smooth(float t) { t = math::Clamp01(t); return t * t * (3 - 2 * t); }
// Value noise in one dimension, smooth, in [-1, 1].
inline float Noise1(float x, uint32_t seed) {
  float i = std::floor(x), f = x - i;
  auto k = static_cast<uint32_t>(static_cast<int32_t>(i));
  float a = Hash01(k, seed) * 2 - 1, b = Hash01(k + 1, seed) * 2 - 1;
  return a + (b - a) * Smooth(f);
}
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, math::Clamp01(t)); }
inline Color Scale(Color c, float alpha) { return c.WithAlpha(c.a * alpha); }
// Brightened towards white: the hot inner part of a glow.
inline Color Hot(Color c, float t) { return Color::Lerp(c, Color::White().WithAlpha(c.a), math::Clamp01(t)); }

// Additive glow: a coloured halo fading out, with a white core.
inline void Glow(gfx::Canvas& c, Vector2 at, float radius, Color color, float core = 0.35f, float alpha = 1.0f) {
  if (radius <= 0 || alpha <= 0) return;
  c.FillRadialGradient(at, radius, Scale(color, 0.55f * alpha), Scale(color, 0));
  c.FillRadialGradient(at, radius * 0.6f, Scale(Hot(color, 0.3f), 0.7f * alpha), Scale(color, 0));
  if (core > 0) c.FillRadialGradient(at, radius * core, Scale(Color::White(), alpha), Scale(Hot(color, 0.6f), 0));
}

}  // namespace ink::fx
