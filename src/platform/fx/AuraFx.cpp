/*
 * Draws a flame aura from time, a seed and hashed indices, storing nothing between calls. AuraFx
 * copies its fields into an AuraLook and passes it to DrawAura, which menus can also call
 * directly. The layers go down in order: halo, three flame shells, two sets of tongues, a bright
 * base, sparks and lightning. Each group relies on the blend mode set before it, and the canvas is
 * left in additive mode at the end.
 */
#include "platform/fx/AuraFx.h"

#include <array>

#include "platform/gfx/Canvas.h"

#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(AuraFx);

void AuraFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("width", width);
  v("height", height);
  v("flames", flames);
  v("speed", speed);
  v("intensity", intensity);
  v("bolts", bolts);
  v("boltColor", boltColor);
}

void AuraFx::DrawLocal(gfx::Canvas& c, float t) {
  AuraLook look;
  look.color = color;
  look.accent = accent;
  look.width = width;
  look.height = height;
  look.flames = flames;
  look.speed = speed;
  look.intensity = intensity;
  look.bolts = bolts;
  look.boltColor = boltColor;
  DrawAura(c, look, t, seed());
}

void DrawAura(gfx::Canvas& c, const AuraLook& look, float t, uint32_t seed) {
  const Color color = look.color;
  const float width = look.width, height = look.height, speed = look.speed, intensity = look.intensity;
  const int flames = look.flames, bolts = look.bolts;
  const Color boltColor = look.boltColor;
  auto accentOr = [&look](Color fallback) { return look.accent.a > 0 ? look.accent : fallback; };
  // Intensity above 1 adds nothing. At zero alpha the function returns before touching the canvas,
  // so the blend mode stays as it was.
  const float a = math::Clamp01(intensity) * color.a;
  if (a <= 0) return;
  c.SetBlend(gfx::Blend::Additive);
  const Color base = color.WithAlpha(1);
  const float breathe = 1 + 0.06f * std::sin(t * 9.0f) + 0.04f * Noise1(t * 7, seed);

  // Halo: an upright ellipse of colour behind the flames.
  c.PushTransform(Affine2D{width * 0.95f * breathe, 0, 0, height * 0.62f * breathe, 0, height * 0.45f});
  // A unit circle stretched by the transform: at 34 by 64 its half axes are about 32 and 40,
  // centred about 29 above the feet.
  c.FillRadialGradient({0, 0}, 1, Scale(base, 0.5f * a), Scale(base, 0), 40);
  c.FillRadialGradient({0, -0.15f}, 0.55f, Scale(Hot(base, 0.4f), 0.22f * a), Scale(base, 0), 32);
  c.PopTransform();

  // Flame body: a soft fan around the fighter whose upper rim licks upward in
  // moving spikes. Three shells: coloured, hot, white.
  {
    constexpr int kRim = 48;
    // One triangle per rim step, with the array refilled for each shell.
    std::array<gfx::Vertex, kRim * 3> fan;
    const float cy = height * 0.4f;
    for (int shell = 0; shell < 3; ++shell) {
      float sc = shell == 0 ? 1.0f : shell == 1 ? 0.72f : 0.42f;
      Color mid = shell == 0 ? Scale(base, 0.55f * a) : shell == 1 ? Scale(Hot(base, 0.45f), 0.5f * a)
                                                       : Scale(Color::White(), 0.55f * a);
      Color rim = shell == 0 ? Scale(base, 0.0f) : Scale(Hot(base, 0.3f), 0.0f);
      c.SetBlend(shell == 0 ? gfx::Blend::Alpha : gfx::Blend::Additive);
      Vector2 center{0, cy * (shell == 2 ? 0.7f : 0.9f)};
      Vector2 prev;
      for (int i = 0; i <= kRim; ++i) {
        // The modulo makes the last point repeat the first exactly, so the fan closes without a
        // gap.
        float th = 2 * kPi * static_cast<float>(i % kRim) / kRim;
        float up = std::max(0.0f, std::sin(th));
        float spikes = Noise1(th * 7 - t * speed * 2.5f, seed + static_cast<uint32_t>(shell));
        // Negative noise is dropped, so spikes only push outward. The squared factor keeps them
        // off the lower half and also hides the jump in the noise where the angle wraps, because
        // up is 0 there.
        spikes = std::max(0.0f, spikes) * up * up;
        float rx = width * 0.55f * sc * (1 + 0.05f * Noise1(t * 9 + th, seed));
        float ry = height * 0.5f * sc * (1 + 0.55f * spikes + 0.08f * up);
        Vector2 p{std::cos(th) * rx * (1 - 0.25f * up), center.y + std::sin(th) * ry};
        // Limits the rim to 3 units below the origin. At height 64 the outer shell is centred at
        // 23.04 with a radius of 32, which is cut to 26.04.
        if (std::sin(th) < 0) p.y = center.y + std::sin(th) * std::min(ry, center.y + 3);  // stay near the feet
        if (i > 0) {
          size_t k = static_cast<size_t>(i - 1) * 3;
          fan[k] = {center, mid};
          fan[k + 1] = {prev, rim};
          fan[k + 2] = {p, rim};
        }
        prev = p;
      }
      c.Triangles(fan);
    }
  }

  // Flames: tongues that rise from the feet, sway, shrink and fade.
  const int n = std::clamp(flames, 0, 64);
  // Outer tongues go first so that the glowing inner ones land on top.
  for (int layer = 0; layer < 2; ++layer) {
    const bool inner = layer == 1;
    // Outer tongues keep the hero's hue (blended, not added, so they do not wash
    // out to white where they overlap); the hot inner ones glow.
    c.SetBlend(inner ? gfx::Blend::Additive : gfx::Blend::Alpha);
    const float spread = inner ? 0.42f : 1.0f;
    const float wMul = inner ? 0.55f : 1.0f;
    for (int i = 0; i < n; ++i) {
      // With at most 64 tongues, the layers use indices 0 to 63 and 97 to 160, so they never share
      // one.
      uint32_t k = static_cast<uint32_t>(i + layer * 97);
      float h1 = Hash01(k, seed), h2 = Hash01(k, 11), h3 = Hash01(k, 23), h4 = Hash01(k, 31);
      // Phase of one rise, from 0 to 1. At speed 2.2 a tongue makes between 1.65 and 2.75 rises a
      // second, and h2 staggers the starts.
      float p = Fract(t * speed * (0.75f + 0.5f * h1) + h2);
      float side = (h3 * 2 - 1);
      float x0 = side * width * 0.55f * spread * (1 - 0.35f * p);
      float y0 = -2 + p * height * (inner ? 0.45f : 0.62f);
      float len = height * (inner ? 0.3f : 0.36f + 0.24f * h4) * (1 - 0.4f * p);
      float w = width * 0.36f * wMul * (1 - 0.7f * p) * (0.7f + 0.5f * h4);
      // Zero at the start, brightest near p = 0.38 and zero again from about 0.77, so the jump
      // back to the feet is not seen.
      float fade = std::sin(kPi * std::min(p * 1.3f, 1.0f)) * a;
      // The second term leans the tip back towards the centre line.
      float sway = std::sin(t * 11 + h1 * 6.28f) * w * 0.35f - side * w * 0.25f;
      Vector2 b{x0, y0}, m{x0 + sway * 0.5f, y0 + len * 0.5f}, tip{x0 + sway, y0 + len};
      Color col = inner ? Hot(base, 0.7f) : Color::Lerp(base, Hot(base, 0.3f), h1);
      float alpha = (inner ? 0.5f : 0.5f) * fade;
      // Both pieces share width and alpha at m, so the tongue bends there without a visible step.
      c.TaperedLine(b, m, w, w * 0.7f, Scale(col, alpha), Scale(col, alpha * 0.8f), true);
      c.TaperedLine(m, tip, w * 0.7f, w * 0.08f, Scale(col, alpha * 0.8f), Scale(col, 0), false);
    }
  }

  c.SetBlend(gfx::Blend::Additive);
  // Bright base where the flames are born.
  c.PushTransform(Affine2D{width * 0.6f, 0, 0, 7, 0, 1});
  c.FillRadialGradient({0, 0}, 1, Scale(Hot(base, 0.6f), 0.45f * a), Scale(base, 0), 28);
  c.PopTransform();

  // Rising sparks.
  for (int i = 0; i < 8; ++i) {
    // The offset keeps spark indices clear of those used by the tongues.
    uint32_t k = static_cast<uint32_t>(i + 500);
    float p = Fract(t * 0.9f * (0.8f + 0.4f * Hash01(k, 3)) + Hash01(k, seed));
    Vector2 at{(Hash01(k, 5) * 2 - 1) * width * 0.7f, p * height * 1.15f};
    // Every other spark in the accent (the rank colour) when there is one.
    const Color sc = i % 2 ? accentOr(Hot(base, 0.8f)) : Hot(base, 0.8f);
    // Alpha reaches zero as p reaches 1, hiding the wrap from the top back to the feet.
    c.FillCircle(at, 1.3f, Scale(sc, a * (1 - p)), 8);
  }

  // Lightning: jagged bolts re-struck every few frames.
  if (bolts > 0) {
    // Changes 14 times a second, so a bolt holds its shape for about four frames at 60 Hz.
    auto strike = static_cast<uint32_t>(t * 14.0f);
    std::array<Vector2, 7> pts;
    for (int b = 0; b < std::min(bolts, 8); ++b) {
      // Mixes strike, bolt number and seed into one key; unsigned overflow simply wraps. All the
      // hashes below use it, so a bolt stays still until the next strike.
      uint32_t k = strike * 31u + static_cast<uint32_t>(b) * 7u + seed;
      if (Hash01(k, 1) < 0.35f) continue;  // not every bolt every strike
      Vector2 p{(Hash01(k, 2) * 2 - 1) * width * 0.45f, Hash01(k, 3) * height * 0.5f};
      float dir = Hash01(k, 4) * 2 * kPi;
      for (size_t j = 0; j < pts.size(); ++j) {
        pts[j] = p;
        float step = height * 0.07f;
        // Each step turns by at most 1.1 radians either way, which gives a jagged path that still
        // wanders onward.
        dir += (Hash01(k, 10 + static_cast<uint32_t>(j)) - 0.5f) * 2.2f;
        p += Vector2{std::cos(dir), std::sin(dir)} * step;
        if (p.y < 0) p.y = -p.y;  // crackling off the ground, never into it
      }
      for (size_t j = 0; j + 1 < pts.size(); ++j) {
        // A wide dim line in the aura colour under a thin bright core makes the bolt glow.
        c.Line(pts[j], pts[j + 1], 2.4f, Scale(base, 0.45f * a), false);
        c.Line(pts[j], pts[j + 1], 0.9f, Scale(accentOr(boltColor), 0.95f * a), false);
      }
    }
  }
}

}  // namespace ink::fx
