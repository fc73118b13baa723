#pragma once
// The 16:9 letterbox inside a target of any size, and the mapping of pixel
// positions to UI reference units. Kept free of SDL so tests can check the math.
#include <cmath>

#include "platform/core/Math.h"

namespace ink::sdl {

constexpr float kRefWidth = 1280, kRefHeight = 720;

// Largest 16:9 rectangle centred in w x h pixels, on whole pixels.
inline Rect LetterboxViewport(float w, float h) {
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  float vw = w, vh = std::floor(w * 9.0f / 16.0f + 0.5f);
  if (vh > h) {
    vh = h;
    vw = std::floor(h * 16.0f / 9.0f + 0.5f);
  }
  return {std::floor((w - vw) * 0.5f), std::floor((h - vh) * 0.5f), vw, vh};
}

// Pixel position (origin top-left, y down) to reference units (origin bottom-left, y up).
// Positions in the bars map outside 0..1280 x 0..720; callers decide what that means.
inline Vector2 PixelToUi(Vector2 px, Rect viewport) {
  if (viewport.w <= 0 || viewport.h <= 0) return {0, 0};
  float s = kRefWidth / viewport.w;
  return {(px.x - viewport.x) * s, (viewport.y + viewport.h - px.y) * s};
}

}  // namespace ink::sdl
