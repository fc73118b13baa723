/*
 * Draws a looping ground charge in two passes. Rocks and dust come first, in the blend mode
 * already set on the canvas; the oval and its rings follow in additive blending under a flattening
 * transform. All motion comes from the fractional part of age times a rate, so every chip, puff
 * and ring restarts by itself and nothing is stored.
 */
#include "platform/fx/GroundChargeFx.h"

#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(GroundChargeFx);

void GroundChargeFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("radius", radius);
  v("rings", rings);
  v("ringSpeed", ringSpeed);
  v("glow", glow);
  v("rocks", rocks);
  v("rockColor", rockColor);
  v("dustColor", dustColor);
}

void GroundChargeFx::DrawLocal(gfx::Canvas& c, float t) {
  const Color base = color.WithAlpha(1);
  float a = color.a;
  const float flat = 0.2f;  // the ground seen from the side
  if (rocks > 0) {
    // Dust at the rim, then chips rising and tumbling, drawn normally (not glowing).
    for (int i = 0; i < 6; ++i) {
      uint32_t k = static_cast<uint32_t>(i);
      // Each puff repeats every 1.25 seconds, and the hash staggers their starts.
      float p = Fract(t * 0.8f + Hash01(k, seed()));
      float side = i % 2 ? 1.f : -1.f;
      Vector2 at{side * radius * (0.6f + 0.5f * p), 3 + p * 10};
      float r = 7 + 9 * p;
      c.FillRadialGradient(at, r, Scale(dustColor, (1 - p)), Scale(dustColor, 0), 20);
    }
    for (int i = 0; i < std::min(rocks, 32); ++i) {
      // The offset of 40 keeps chip keys apart from the dust keys 0 to 5, so the two do not move
      // in step.
      uint32_t k = static_cast<uint32_t>(i + 40);
      float p = Fract(t * (0.5f + 0.35f * Hash01(k, 1)) + Hash01(k, seed()));
      float x = (Hash01(k, 2) * 2 - 1) * radius * 0.9f;
      Vector2 at{x + std::sin(t * 2 + static_cast<float>(i)) * 2, p * 46};
      float s = 1.4f + 2.2f * Hash01(k, 3);
      float ang = t * (120 + 200 * Hash01(k, 4)) + 360 * Hash01(k, 5);
      Vector2 q[4] = {{-s, -s * 0.7f}, {s * 0.8f, -s}, {s, s * 0.6f}, {-s * 0.6f, s}};
      for (auto& v : q) v = at + math::Rotate(v, ang);
      // A chip stays at full strength until p = 0.6, then fades out before it jumps back to the
      // ground.
      float alpha = std::min(1.0f, (1 - p) * 2.5f) * a;
      c.FillPolygon(q, rockColor.WithAlpha(alpha));
      c.Line(q[2], q[3], 0.8f, Scale(Hot(base, 0.3f), alpha * 0.8f), false);
    }
  }
  // Leaves before the transform is pushed, so push and pop stay balanced.
  if (glow <= 0) return;
  // Applied after the rocks are drawn, so glow never dims them.
  a *= glow;
  c.SetBlend(gfx::Blend::Additive);
  // Circles drawn from here on become ovals: radius 38 stays 38 sideways but only 7.6 upward.
  c.PushTransform(Affine2D{1, 0, 0, flat, 0, 0});
  float pulse = 1 + 0.08f * std::sin(t * 12);
  c.FillRadialGradient({0, 0}, radius * pulse, Scale(base, 0.5f * a), Scale(base, 0), 40);
  c.FillRadialGradient({0, 0}, radius * 0.45f, Scale(Hot(base, 0.7f), 0.6f * a), Scale(base, 0), 32);
  for (int i = 0; i < std::clamp(rings, 0, 6); ++i) {
    // Rings are evenly spaced in phase; two rings run half a cycle apart.
    float p = Fract(t * ringSpeed + static_cast<float>(i) / static_cast<float>(std::max(rings, 1)));
    // The radius grows from 0.25 to 1.3 times the nominal one, while the opacity reaches zero just
    // as the ring wraps round.
    float r = radius * (0.25f + 1.05f * p);
    c.StrokeCircle({0, 0}, r, 6 * (1 - p) + 1, Scale(Hot(base, 0.3f), 0.7f * (1 - p) * a), 40);
  }
  c.PopTransform();
}

}  // namespace ink::fx
