/*
 * Draws a dust cloud with no stored particles: each puff's place, size and opacity are recomputed
 * every frame from its index, the spawn seed and the effect's age. Normalised age gives each puff
 * its own delayed progress, which drives travel, growth and fading together.
 */
#include "platform/fx/DustFx.h"

#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(DustFx);

void DustFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("pattern", pattern);
  v("puffs", puffs);
  v("size", size);
  v("growth", growth);
  v("distance", distance);
}

void DustFx::DrawLocal(gfx::Canvas& c, float t) {
  const float life = lifetime > 0 ? lifetime : 1.0f;
  // Without a lifetime the cloud repeats every second.
  const float p = lifetime > 0 ? math::Clamp01(t / life) : Fract(t);
  const Color shade = Color::Lerp(color, Color::Black().WithAlpha(color.a), 0.25f);
  for (int i = 0; i < std::clamp(puffs, 0, 32); ++i) {
    uint32_t k = static_cast<uint32_t>(i);
    // Only h1 follows the spawn seed; birth delay and travel distance are the same for puff i in
    // every spawn.
    float h1 = Hash01(k, seed()), h2 = Hash01(k, 7), h3 = Hash01(k, 13);
    // Puffs are born a little apart in time, so the cloud rolls rather than pops.
    float q = math::Clamp01((p - h2 * 0.25f) / 0.75f);
    // With h2 = 0.8 a puff appears after p = 0.2 and is finished at p = 0.95.
    if (q <= 0) continue;
    Vector2 dir;
    switch (pattern) {
      case DustPattern::Trail: dir = Vector2{-1.0f, 0.25f + 0.5f * h1}.Normalized(); break;
      case DustPattern::Rise: dir = Vector2{(h1 * 2 - 1) * 0.5f, 1}.Normalized(); break;
      case DustPattern::Spread: dir = Vector2{(i % 2 ? 1.f : -1.f) * (0.6f + 0.4f * h1), 0.08f + 0.25f * h3}; break;
    }
    float travel = distance * (0.55f + 0.45f * h3) * EaseOutCubic(q);
    Vector2 at = dir * travel + Vector2{(h3 - 0.5f) * size, (h1 - 0.3f) * size * 0.6f};
    float r = size * (0.7f + 0.5f * h1) * (1 + growth * EaseOutCubic(q));
    // Opacity ramps up over the first sixth of the puff's life, then the squared term takes over:
    // a quarter is left at q = 0.5.
    float alpha = (1 - q) * (1 - q) * std::min(1.0f, q * 6);
    c.FillRadialGradient(at, r * 1.15f, Scale(color, 0.9f * alpha), Scale(color, 0), 20);
    c.FillRadialGradient(at + Vector2{0, -r * 0.2f}, r * 0.6f, Scale(shade, 0.45f * alpha), Scale(shade, 0), 16);
  }
}

}  // namespace ink::fx
