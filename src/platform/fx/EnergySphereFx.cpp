/*
 * Two glowing effects computed purely from age and spawn seed, with no particle state kept between
 * frames. The sphere layers three gradients, then draws arcs and orbiting sparks scaled by the
 * same pulsing radius. The flurry draws a constant whirl, then rebuilds its live strikes from
 * numbered time slots. Both strip alpha from the colour and apply it separately as an overall
 * strength.
 */
#include "platform/fx/EnergySphereFx.h"

#include <array>

#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(EnergySphereFx);
REGISTER_COMPONENT(FlurryFx);

void EnergySphereFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("radius", radius);
  v("arcs", arcs);
  v("orbiters", orbiters);
}

void EnergySphereFx::DrawLocal(gfx::Canvas& c, float t) {
  const Color base = color.WithAlpha(1);
  const float a = color.a;
  // The two terms keep the radius within 0.91 to 1.09 of its nominal value.
  const float pulse = 1 + 0.06f * std::sin(t * 10) + 0.03f * Noise1(t * 13, seed());
  const float r = radius * pulse;
  c.SetBlend(gfx::Blend::Additive);
  c.FillRadialGradient({0, 0}, r * 1.9f, Scale(base, 0.4f * a), Scale(base, 0), 48);
  c.FillRadialGradient({0, 0}, r, Scale(Hot(base, 0.45f), 0.9f * a), Scale(base, 0.55f * a), 48);
  c.FillRadialGradient({0, 0}, r * 0.55f, Scale(Color::White(), a), Scale(Hot(base, 0.7f), 0), 32);
  std::array<Vector2, 13> pts;
  for (int k = 0; k < std::clamp(arcs, 0, 8); ++k) {
    // Neighbouring arcs turn opposite ways at different speeds: 160, -230 and 300 degrees per
    // second for the first three.
    float spin = t * (160 + 70 * static_cast<float>(k)) * (k % 2 ? -1.f : 1.f) + 120.0f * static_cast<float>(k);
    float tilt = 0.35f + 0.25f * static_cast<float>(k % 3);  // arcs on a tilted ring read as a sphere
    for (size_t i = 0; i < pts.size(); ++i) {
      // The 13 points span 150 degrees, 12.5 degrees apart.
      float ang = (spin + 150.0f * static_cast<float>(i) / static_cast<float>(pts.size() - 1)) * kDeg2Rad;
      pts[i] = math::Rotate({std::cos(ang) * r * 0.92f, std::sin(ang) * r * 0.92f * tilt}, 30.0f * static_cast<float>(k));
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      // f runs from 0 to 11/12, so the first segment is invisible and the arc thickens and
      // brightens toward its far end.
      float f = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
      c.Line(pts[i], pts[i + 1], 1 + 2.5f * f, Scale(Hot(base, 0.6f), 0.85f * f * a), false);
    }
  }
  for (int i = 0; i < std::clamp(orbiters, 0, 16); ++i) {
    uint32_t k = static_cast<uint32_t>(i);
    // The seed changes only the speed, 2.5 to 3.5 radians per second; starting angles, orbit sizes
    // and tilts are the same for every spawn.
    float ang = t * (2.5f + Hash01(k, seed())) + 6.28f * Hash01(k, 3);
    float orbit = r * (1.25f + 0.3f * Hash01(k, 5));
    Vector2 at = math::Rotate({std::cos(ang) * orbit, std::sin(ang) * orbit * 0.45f}, -20.0f + 40 * Hash01(k, 7));
    Glow(c, at, 5.5f, base, 0.45f, a);
  }
}

void FlurryFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("radius", radius);
  v("rate", rate);
  v("strikeLife", strikeLife);
}

void FlurryFx::DrawLocal(gfx::Canvas& c, float t) {
  const Color base = color.WithAlpha(1);
  const float a = color.a;
  c.SetBlend(gfx::Blend::Additive);
  // Whirl: blurred arcs of fists circling the target.
  for (int k = 0; k < 3; ++k) {
    // The middle arc turns against the other two. Each covers 120 degrees in ten segments.
    float spin = t * 900 * (k % 2 ? -1.f : 1.f) + 120.0f * static_cast<float>(k);
    float rr = radius * (0.55f + 0.2f * static_cast<float>(k));
    Vector2 prev{};
    for (int i = 0; i <= 10; ++i) {
      float ang = (spin + 12.0f * static_cast<float>(i)) * kDeg2Rad;
      Vector2 p{std::cos(ang) * rr, std::sin(ang) * rr * 0.7f};
      // The first pass only records a starting point, since there is no previous one to join.
      if (i) c.Line(prev, p, 1 + 0.4f * static_cast<float>(i), Scale(base, 0.03f * static_cast<float>(i) * a), false);
      prev = p;
    }
  }
  const float r = std::max(rate, 0.0f);
  // Slot times divide by the rate and progress divides by strikeLife, so neither may be zero. The
  // whirl above is still drawn.
  if (r <= 0 || strikeLife <= 0) return;
  // Strikes live in time slots; each slot's place and angle come from its number.
  auto last = static_cast<int64_t>(std::floor(t * r));
  // At t = 1 with rate 30 and life 0.12, slots 26 to 30 are visited; slot 26 is already 0.133
  // seconds old and is skipped below, leaving four flashes.
  auto first = static_cast<int64_t>(std::floor((t - strikeLife) * r));
  // Caps the work at 33 slots a frame when the rate or strike life is very large; the oldest
  // strikes are dropped.
  first = std::max<int64_t>(first, last - 32);
  for (int64_t s = std::max<int64_t>(first, 0); s <= last; ++s) {
    float born = static_cast<float>(s) / r;
    float q = (t - born) / strikeLife;
    if (q < 0 || q > 1) continue;
    auto k = static_cast<uint32_t>(s);
    // The square root spreads strikes evenly over the disc's area; without it they would crowd the
    // centre. The slot number fixes the place, so a strike stays still while it fades.
    float ang = Hash01(k, seed()) * 2 * kPi, dist = std::sqrt(Hash01(k, 3)) * radius;
    Vector2 at{std::cos(ang) * dist, std::sin(ang) * dist};
    float size = radius * (0.35f + 0.25f * Hash01(k, 5)) * (0.6f + 0.6f * EaseOutCubic(q));
    float fade = 1 - q;
    if (q < 0.3f) c.FillCircle(at, size * 0.35f, Scale(Color::White(), (1 - q / 0.3f) * a), 12);
    Glow(c, at, size, base, 0.0f, fade * a);
    float rot = 360 * Hash01(k, 7);
    for (int i = 0; i < 4; ++i) {
      // Odd rays are tilted by 10 degrees and shorter, which keeps the cross from looking regular.
      Vector2 d = math::Rotate({1, 0}, rot + 90.0f * static_cast<float>(i) + (i % 2 ? 10.f : 0.f));
      float len = size * (i % 2 ? 0.8f : 1.4f);
      c.TaperedLine(at, at + d * len, size * 0.18f, 0, Scale(Hot(base, 0.8f), fade * a), Scale(base, 0), false);
    }
    // The fist's streak coming in.
    Vector2 from = at + math::Rotate({1, 0}, rot + 45) * size * 2.2f;
    // Width and opacity both grow from the outer end to the point of impact.
    c.TaperedLine(from, at, 0.5f, size * 0.22f, Scale(base, 0), Scale(Hot(base, 0.5f), 0.7f * fade * a), false);
  }
}

}  // namespace ink::fx
