/*
 * Three short bursts that turn age into progress p from 0 to 1 and derive every size, width and
 * opacity from it. Movement outward uses an ease-out curve, fast at first, while fade = 1 - p
 * thins and dims the strokes. Randomness comes from hashes of an index or the spawn seed, so a
 * spark keeps its direction from frame to frame. Blend modes are set before the shapes that need
 * them, so the drawing order matters.
 */
#include "platform/fx/HitSparkFx.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(HitSparkFx);
REGISTER_COMPONENT(BlockSparkFx);
REGISTER_COMPONENT(TransformBurstFx);

namespace {
// An effect without a lifetime repeats its burst three times a second; otherwise p stays at 1 once
// the lifetime has passed.
float LifeProgress(float t, float lifetime) { return lifetime > 0 ? math::Clamp01(t / lifetime) : Fract(t * 3); }
}  // namespace

void HitSparkFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("size", size);
  v("sparks", sparks);
  v("flashSize", flashSize);
}

void HitSparkFx::DrawLocal(gfx::Canvas& c, float t) {
  const float p = LifeProgress(t, lifetime);
  const Color base = color.WithAlpha(1);
  // Compared by frame number rather than age, so the flash belongs to the spawn frame alone
  // whatever the frame time.
  if (engine().time().frameCount == spawnFrame()) {
    // The frame of contact: a small white-hot core and a thin starburst the
    // size of the blow, so both fighters stay visible around it.
    const float core = size * 0.2f * flashSize;
    c.SetBlend(gfx::Blend::Additive);
    Glow(c, {0, 0}, core * 2.2f, base, 0.3f);
    // Normal blending makes the core solid white over any background; additive is restored for the
    // rays.
    c.SetBlend(gfx::Blend::Alpha);
    c.FillCircle({0, 0}, core, Color::White());
    c.SetBlend(gfx::Blend::Additive);
    // The same hash gives the angle of the later star, so the starburst turns into it without a
    // jump.
    const float rot = 45.0f * Hash01(seed(), 3);
    for (int i = 0; i < 4; ++i) {
      Vector2 d = math::Rotate({1, 0}, rot + 90.0f * static_cast<float>(i));
      c.TaperedLine(d * core * 0.5f, d * size * 1.1f * flashSize, core * 0.4f, 0, Scale(Hot(base, 0.8f), 0.9f),
                    Scale(base, 0), false);
    }
    // Ring, star and spark lines start on the following frame.
    return;
  }
  c.SetBlend(gfx::Blend::Additive);
  const float fade = 1 - p;
  Glow(c, {0, 0}, size * (0.5f + 0.25f * p), base, 0.35f * fade, fade);
  // The shock ring keeps its colour on bright skies: blended, not added.
  c.SetBlend(gfx::Blend::Alpha);
  c.StrokeCircle({0, 0}, size * (0.25f + 0.5f * EaseOutCubic(p)), 2.2f * fade + 0.3f, Scale(base, 0.75f * fade), 32);
  c.SetBlend(gfx::Blend::Additive);
  // A four-point star that shrinks.
  float s = size * 0.75f * (1 - p * 0.8f);
  float rot = 45.0f * Hash01(seed(), 3);
  // Arm length falls from 0.75 to 0.15 of size over the life: 16.5 to 3.3 units at the default
  // size.
  for (int i = 0; i < 4; ++i) {
    Vector2 d = math::Rotate({1, 0}, rot + 90.0f * static_cast<float>(i));
    c.TaperedLine({0, 0}, d * s, s * 0.3f, 0, Scale(Hot(base, 0.7f), fade), Scale(base, 0), false);
  }
  // Spark lines flying out and shortening; every other one in the accent colour.
  for (int i = 0; i < std::clamp(sparks, 0, 32); ++i) {
    uint32_t k = static_cast<uint32_t>(i);
    // Each spark gets its own sector and a random place inside it, so ten sparks leave no gap of
    // 72 degrees or more.
    float ang = 360.0f * (static_cast<float>(i) + Hash01(k, seed())) / static_cast<float>(std::max(sparks, 1));
    Vector2 d = math::Rotate({1, 0}, ang);
    float reach = size * (0.6f + 0.6f * Hash01(k, 9));
    float head = reach * EaseOutCubic(p);
    // At p = 0.5 the head is at 0.875 of its reach and the line is 0.225 long, so the tail sits at
    // 0.65.
    float len = reach * 0.45f * (1 - p);
    // With no accent set, both branches give the same hot colour.
    const Color sc = i % 2 == 0 ? accentOr(Hot(base, 0.8f)) : Hot(base, 0.8f);
    // Early on the line is longer than the distance flown; the clamp holds its tail at the centre
    // instead of letting it stick out behind.
    c.TaperedLine(d * std::max(head - len, 0.0f), d * head, 0.3f, 2.2f * fade + 0.4f, Scale(base, 0), Scale(sc, fade),
                  false);
  }
}

void BlockSparkFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("size", size);
  v("sparks", sparks);
}

void BlockSparkFx::DrawLocal(gfx::Canvas& c, float t) {
  const float p = LifeProgress(t, lifetime);
  const float fade = 1 - p;
  const Color base = color.WithAlpha(1);
  c.SetBlend(gfx::Blend::Additive);
  // Shield: a tall hexagon seen edge-on, bulging toward the attacker (+x), about
  // the height of a guarding torso.
  float grow = 0.85f + 0.3f * EaseOutCubic(p);
  std::array<Vector2, 6> hex;
  for (int i = 0; i < 6; ++i) {
    // Corners at 30, 90, 150 degrees and so on put a point at the top and an upright edge on the
    // +x side. That edge lies at cos 30 * 0.4 = 0.35 of size, which is where the flare is centred.
    float a = (60.0f * static_cast<float>(i) + 30.0f) * kDeg2Rad;
    hex[static_cast<size_t>(i)] = {std::cos(a) * size * 0.4f * grow, std::sin(a) * size * grow};
  }
  c.FillPolygon(hex, Scale(base, 0.28f * fade));
  c.Polyline(hex, 2.0f * fade + 0.6f, Scale(Hot(base, 0.5f), 0.95f * fade), true);
  // The struck spot flares on the shield's face.
  const Vector2 face{size * 0.35f * grow, 0};
  // The flare takes the first fifth of the life, about 0.056 seconds by default, and f brings it
  // smoothly to zero.
  if (p < 0.2f) {
    const float f = 1 - p / 0.2f;
    Glow(c, face, size * 0.55f, base, 0.6f * f);
    c.FillCircle(face, size * 0.12f * f + 0.5f, Scale(Color::White(), f), 12);
  }
  c.StrokeCircle(face, size * (0.15f + 0.5f * EaseOutCubic(p)), 1.6f * fade + 0.3f, Scale(Hot(base, 0.6f), fade), 24);
  for (int i = 0; i < std::clamp(sparks, 0, 24); ++i) {
    uint32_t k = static_cast<uint32_t>(i);
    float ang = -70.0f + 140.0f * Hash01(k, seed());  // glancing forward, toward the attacker
    Vector2 d = math::Rotate({1, 0}, ang);
    float head = size * (0.5f + 0.8f * Hash01(k, 5)) * EaseOutCubic(p);
    // Each streak covers the outer 40 percent of the distance flown, so it lengthens as it moves
    // away from the face.
    c.Line(face + d * (head * 0.6f), face + d * head, 1.5f * fade + 0.3f, Scale(Hot(base, 0.7f), fade), false);
  }
}

void TransformBurstFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("radius", radius);
  v("rays", rays);
  v("flash", flash, FieldOpt::Optional);
}

void TransformBurstFx::DrawLocal(gfx::Canvas& c, float t) {
  const float p = LifeProgress(t, lifetime);
  const float fade = 1 - p;
  const Color base = color.WithAlpha(1);
  const Vector2 mid{0, radius * 0.3f};  // around the chest of a standing fighter
  c.SetBlend(gfx::Blend::Additive);
  if (p < 0.18f && flash > 0) {
    // Values of flash above 1 count as 1; smaller ones dim the flash without shortening it.
    float f = (1 - p / 0.18f) * std::min(flash, 1.0f);
    c.FillRadialGradient(mid, radius * 0.8f, Color::White().WithAlpha(f), Scale(Hot(base, 0.5f), 0), 40);
  }
  Glow(c, mid, radius * (0.6f + 0.6f * p), base, 0.3f * fade, fade);
  for (int r = 0; r < 2; ++r) {
    // The second ring starts at p = 0.12 and ends exactly at p = 1; the first starts at once and
    // is finished at p = 0.88.
    float q = math::Clamp01((p - 0.12f * static_cast<float>(r)) / 0.88f);
    if (q <= 0) continue;
    c.StrokeCircle(mid, radius * (0.2f + 0.9f * EaseOutCubic(q)), 7 * (1 - q) + 0.5f,
                   Scale(r ? base : Hot(base, 0.6f), (1 - q)), 48);
  }
  for (int i = 0; i < std::clamp(rays, 0, 48); ++i) {
    uint32_t k = static_cast<uint32_t>(i);
    // By default rays stand about 25.7 degrees apart and the jitter stays under 20, so they keep
    // their order. The whole fan turns 25 degrees over the life.
    float ang = 360.0f * static_cast<float>(i) / static_cast<float>(std::max(rays, 1)) + 20 * Hash01(k, seed()) + p * 25;
    Vector2 d = math::Rotate({1, 0}, ang);
    // The inner end moves out from 0.15 to 0.65 of the radius while the ray's length shrinks to
    // zero, so the rays seem to fly off and vanish.
    float r0 = radius * (0.15f + 0.5f * EaseOutCubic(p)), r1 = r0 + radius * (0.35f + 0.4f * Hash01(k, 2)) * fade;
    c.TaperedLine(mid + d * r0, mid + d * r1, 5 * fade + 0.5f, 0, Scale(Hot(base, 0.5f), fade), Scale(base, 0), false);
  }
}

}  // namespace ink::fx
