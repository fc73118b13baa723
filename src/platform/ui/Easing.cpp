/*
 * Maps a curve name to a plain function that takes progress from 0 to 1, through a small table
 * searched in order. Ease clamps its input, while a function taken from FindEase gets its argument
 * as it is.
 */
#include "platform/ui/Easing.h"

#include <cmath>

#include "platform/core/Math.h"

namespace ink::ui {
namespace {
float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1 - std::pow(1 - t, 3.f); }
float InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }
// Passes 1 by about a tenth before settling, so the result must not be assumed to stay within 0
// and 1. At t = 0 it is 1 - 2.70158 + 1.70158 = 0.
float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
}
float InBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  return c3 * t * t * t - c1 * t * t;
}
float OutElastic(float t) {
  if (t <= 0) return 0;
  // The formula gives about 1.0005 here, so the end is pinned.
  if (t >= 1) return 1;
  return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
float OutBounce(float t) {
  const float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  // Later arcs shift t to their own middle, dipping to 0.75, 0.9375 and 0.984375.
  if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
  if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}
float InOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }

struct Named { std::string_view name; EaseFn fn; };
constexpr Named kEases[] = {{"Linear", Linear},         {"InQuad", InQuad},       {"OutQuad", OutQuad},
                            {"InOutQuad", InOutQuad},   {"InCubic", InCubic},     {"OutCubic", OutCubic},
                            {"InOutCubic", InOutCubic}, {"OutBack", OutBack},     {"InBack", InBack},
                            {"OutElastic", OutElastic}, {"OutBounce", OutBounce}, {"InOutSine", InOutSine}};
}  // namespace

EaseFn FindEase(std::string_view name) {
  for (auto& e : kEases)
    if (e.name == name) return e.fn;
  return nullptr;
}

float Ease(std::string_view name, float t) {
  EaseFn f = FindEase(name);
  // An unknown name falls back to linear.
  return f ? f(math::Clamp01(t)) : math::Clamp01(t);
}

}  // namespace ink::ui
