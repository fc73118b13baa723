/*
 * Draws rain, lightning, drifting motes and single decoration shapes as scenery layers. The three
 * weather layers keep no particles: each frame they work out every position from the time, the
 * item's index and hashes of the seed, so the same time, seed, settings and bounds give the same
 * picture. PropShape instead puts its body into a mesh in Build and adds only its pulsing halo per
 * frame. Code that switches to additive blending sets Alpha again before it ends, because the
 * blend mode stays on the canvas for whatever is drawn next.
 */
#include "platform/fx/WeatherLayers.h"

#include <array>

#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink::fx {

REGISTER_COMPONENT(RainLayer);
REGISTER_COMPONENT(LightningFlash);
REGISTER_COMPONENT(MoteField);
REGISTER_COMPONENT(PropShape);

void RainLayer::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("count", count);
  v("speed", speed);
  v("slant", slant);
  v("length", length);
  v("color", color);
}

void RainLayer::DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) {
  float w = xMax - xMin, h = yMax - yMin;
  if (w <= 0 || h <= 0) return;
  // The clamp bounds the cost per frame and turns a negative count into no drops.
  for (int i = 0; i < std::clamp(count, 0, 600); ++i) {
    auto k = static_cast<uint32_t>(i);
    float sp = speed * (0.8f + 0.4f * Hash01(k, seed + 2));
    // The fraction of the view height already fallen. The hash gives each drop its own start, and
    // Fract sends it back to the top after the bottom. At speed 520 in a view 200 high, one fall
    // takes about 0.38 seconds.
    float fall = Fract(Hash01(k, seed + 1) + t * sp / h);
    float y = yMax - fall * h;
    // The sideways drift is turned into a fraction of the width before wrapping, so a drop that
    // leaves one side comes back on the other and the density stays even.
    float x = xMin + Fract(Hash01(k, seed) + fall * h * slant / w) * w;
    Vector2 a{x, y}, b{x + slant * length, y + length};
    c.Line(a, b, 1.0f, color, false);
  }
}

void LightningFlash::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("interval", interval);
  v("horizonY", horizonY);
  v("flashColor", flashColor);
  v("boltColor", boltColor);
}

void LightningFlash::DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) {
  // Switches the effect off for tiny or negative intervals, and keeps the division below away from
  // zero.
  if (interval <= 0.1f) return;
  // Time is cut into slots of one interval with one strike in each, starting at a hashed point in
  // the first 60 percent. With interval 4.5, slot 2 begins at 9 seconds, and a hash of 0.5 starts
  // its strike at 10.35. Nothing has to remember the last strike.
  auto slot = static_cast<uint32_t>(std::floor(t / interval));
  float start = static_cast<float>(slot) * interval + Hash01(slot, seed) * interval * 0.6f;
  float age = t - start;
  if (age < 0 || age > 0.45f) return;
  // Two quick flickers, then a fade.
  float f = age < 0.06f ? 1.0f : age < 0.12f ? 0.3f : age < 0.18f ? 0.9f : 1 - (age - 0.18f) / 0.27f;
  c.SetBlend(gfx::Blend::Additive);
  c.FillRect({xMin, yMin, xMax - xMin, yMax - yMin}, flashColor.WithAlpha(flashColor.a * f));
  // The bolt goes out before the sky does: it lasts 0.25 seconds, the flash 0.45.
  if (age < 0.25f) {
    Vector2 p{math::Lerp(xMin, xMax, 0.15f + 0.7f * Hash01(slot, seed + 1)), yMax};
    // Ten equal drops bring the bolt down exactly to horizonY. From a top of 230 to a horizon of
    // 30 each drop is 20, with up to 14 sideways.
    float step = (yMax - horizonY) / 10;
    for (uint32_t j = 0; j < 10; ++j) {
      // j stays below 13, so neighbouring slots don't share hash keys and each strike gets its own
      // path. The path depends on the slot, not on t, so the bolt holds its shape while it
      // flickers.
      Vector2 q = p + Vector2{(Hash01(slot * 13u + j, seed + 2) - 0.5f) * step * 1.4f, -step};
      // A wide faint stroke under a thin bright one gives the bolt a glow.
      c.Line(p, q, 4.0f, boltColor.WithAlpha(0.35f * f), false);
      c.Line(p, q, 1.6f, boltColor.WithAlpha(f), false);
      if (j == 4) {  // a fork
        Vector2 fq = q + Vector2{step * 1.2f, -step * 1.5f};
        c.Line(q, fq, 1.2f, boltColor.WithAlpha(0.7f * f), false);
      }
      p = q;
    }
  }
  c.SetBlend(gfx::Blend::Alpha);
}

void MoteField::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("count", count);
  v("areaMin", areaMin);
  v("areaMax", areaMax);
  v("velocity", velocity);
  v("size", size);
  v("glow", glow);
  v("color", color);
}

// Ignores the view bounds: motes live in areaMin to areaMax, and an empty or inverted area draws
// nothing.
void MoteField::DrawDynamic(gfx::Canvas& c, float, float, float, float, float t) {
  float w = areaMax.x - areaMin.x, h = areaMax.y - areaMin.y;
  if (w <= 0 || h <= 0) return;
  if (glow) c.SetBlend(gfx::Blend::Additive);
  for (int i = 0; i < std::clamp(count, 0, 400); ++i) {
    auto k = static_cast<uint32_t>(i);
    float sp = 0.6f + 0.8f * Hash01(k, seed + 3);
    // The sine adds a sway of 2 percent of the area's width, out of step from mote to mote.
    float fx = Fract(Hash01(k, seed) + t * velocity.x * sp / w + 0.02f * std::sin(t + static_cast<float>(i)));
    float fy = Fract(Hash01(k, seed + 1) + t * velocity.y * sp / h);
    Vector2 p{areaMin.x + fx * w, areaMin.y + fy * h};
    // Fades to zero on all four borders and is full in the middle, so the jump when a mote wraps
    // can't be seen.
    float edge = std::sin(kPi * fy) * std::sin(kPi * fx);
    float tw = 0.6f + 0.4f * std::sin(t * 3 + 6.28f * Hash01(k, seed + 4));
    float s = size * (0.6f + 0.8f * Hash01(k, seed + 2));
    Color col = color.WithAlpha(color.a * edge * tw);
    // The gradient fades to nothing at its rim, so it gets three times the radius of the plain
    // dot.
    if (glow) c.FillRadialGradient(p, s * 3, col, col.WithAlpha(0), 10);
    else c.FillCircle(p, s, col, 6);
  }
  if (glow) c.SetBlend(gfx::Blend::Alpha);
}

void PropShape::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("kind", kind);
  v("size", size);
  v("color", color);
  v("accentColor", accentColor);
  v("glow", glow);
}

void PropShape::Build(MeshBuilder& mb) {
  const float s = size;
  switch (kind) {
    case PropShapeKind::Rock: {
      // A floating island: flat lit top, jagged underside tapering to a point.
      std::array<Vector2, 8> under = {Vector2{-s, 0}, {-s * 0.7f, -s * 0.35f}, {-s * 0.4f, -s * 0.55f},
                                      {-s * 0.1f, -s * 1.0f}, {s * 0.2f, -s * 0.6f}, {s * 0.55f, -s * 0.45f},
                                      {s * 0.85f, -s * 0.2f}, {s, 0}};
      // A fan from the origin suits this jagged outline because each of its points can be reached
      // from there in a straight line without crossing the edge.
      for (size_t i = 0; i + 1 < under.size(); ++i) mb.Tri({0, 0}, under[i], under[i + 1], color);
      mb.Quad({-s, 0}, {s, 0}, {s * 0.9f, s * 0.12f}, {-s * 0.95f, s * 0.1f}, Mix(color, accentColor, 0.35f));
      mb.Tri({-s * 0.25f, -s * 0.15f}, {-s * 0.1f, -s * 0.6f}, {0, -s * 0.2f}, Mix(color, accentColor, 0.3f));
      break;
    }
    case PropShapeKind::Crystal: {
      std::array<Vector2, 6> pts = {Vector2{0, -s}, {s * 0.4f, -s * 0.3f}, {s * 0.32f, s * 0.5f},
                                    {0, s}, {-s * 0.32f, s * 0.5f}, {-s * 0.4f, -s * 0.3f}};
      mb.ConvexFan(pts.data(), 6, Mix(color, accentColor, 0.4f));
      mb.Tri({0, -s}, {s * 0.4f, -s * 0.3f}, {0, s}, Mix(color, accentColor, 0.75f));
      mb.Tri({0, s}, {s * 0.32f, s * 0.5f}, {s * 0.4f, -s * 0.3f}, Mix(accentColor, Color::White(), 0.3f));
      break;
    }
    case PropShapeKind::Ring: {
      const int segs = 40;
      for (int i = 0; i < segs; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / segs, a1 = 2 * kPi * static_cast<float>(i + 1) / segs;
        Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        // Each segment spans 9 degrees, so two in every ten give four accent marks of 18 degrees,
        // a quarter turn apart. They make the ring's rotation visible.
        Color col = i % 10 < 2 ? Mix(color, accentColor, 0.6f) : color;
        mb.Quad(d0 * s * 0.93f, d0 * s, d1 * s, d1 * s * 0.93f, col);
      }
      break;
    }
    case PropShapeKind::Blades: {
      for (int i = 0; i < 4; ++i) {
        // d points along the arm and n is square to it. For the first arm, d is (0, 1) and n is
        // (1, 0), so the sail hangs on the same side of every arm and the wheel looks the same
        // after a quarter turn.
        Vector2 d = math::Rotate({0, 1}, 90.0f * static_cast<float>(i)), n{d.y, -d.x};
        mb.Quad(d * s * 0.12f + n * s * 0.03f, d * s + n * s * 0.03f, d * s + n * s * 0.2f,
                d * s * 0.3f + n * s * 0.2f, color);
        mb.Line({0, 0}, d * s, s * 0.05f, accentColor);
      }
      mb.Circle({0, 0}, s * 0.08f, accentColor, 10);
      break;
    }
    case PropShapeKind::LightCone: {
      // A beam of light reaching out along +x, brightest at its source.
      Color src = accentColor, far = accentColor.WithAlpha(0);
      mb.Tri({0, 0}, {s, s * 0.16f}, {s, -s * 0.16f}, src, far, far);
      // A shorter, narrower beam over the first one strengthens the core near the source.
      mb.Tri({0, 0}, {s * 0.6f, s * 0.05f}, {s * 0.6f, -s * 0.05f}, src, far, far);
      break;
    }
    case PropShapeKind::Lantern: {
      mb.Line({0, s * 0.6f}, {0, s * 2.0f}, 1.0f, color);
      mb.Ellipse({0, 0}, s * 0.42f, s * 0.6f, accentColor, 18);
      mb.Rect(-s * 0.25f, s * 0.52f, s * 0.5f, s * 0.12f, color);
      mb.Rect(-s * 0.25f, -s * 0.64f, s * 0.5f, s * 0.12f, color);
      break;
    }
    case PropShapeKind::Lighthouse: {
      // A striped tower standing on its origin, `size` tall, lamp room on top.
      float w0 = s * 0.16f, w1 = s * 0.1f, top = s * 0.82f;
      mb.Quad({-w0, 0}, {w0, 0}, {w1, top}, {-w1, top}, color);
      // Paints the second and fourth quarters of the tower. The half widths follow its taper: at
      // size 100 the first stripe runs from y 20.5 to 41 and narrows from 14.5 to 13.
      for (int i = 1; i < 4; i += 2) {
        float y0 = top * static_cast<float>(i) / 4, y1 = top * static_cast<float>(i + 1) / 4;
        float a0 = w0 + (w1 - w0) * y0 / top, a1 = w0 + (w1 - w0) * y1 / top;
        mb.Quad({-a0, y0}, {a0, y0}, {a1, y1}, {-a1, y1}, Mix(color, accentColor, 0.25f));
      }
      mb.Rect(-w1 * 1.3f, top, w1 * 2.6f, s * 0.03f, color);
      mb.Rect(-w1 * 0.8f, top + s * 0.03f, w1 * 1.6f, s * 0.08f, accentColor);
      mb.Tri({-w1, top + s * 0.11f}, {w1, top + s * 0.11f}, {0, s}, color);
      break;
    }
  }
}

void PropShape::DrawDynamic(gfx::Canvas& c, float, float, float, float, float t) {
  if (glow <= 0) return;
  c.SetBlend(gfx::Blend::Additive);
  // Swings between 0.7 and 1, so glow is the largest radius reached. The seed shifts the phase, so
  // shapes with different seeds need not pulse together.
  float f = 0.85f + 0.15f * std::sin(t * 2.3f + static_cast<float>(seed));
  // For the lighthouse, 0.89 is the middle of the lamp room, which Build places from 0.85 to 0.93
  // of size. Change the two together.
  Vector2 at = kind == PropShapeKind::Rock ? Vector2{-size * 0.1f, -size * 0.45f}
               : kind == PropShapeKind::Lighthouse ? Vector2{0, size * 0.89f} : Vector2{0, 0};
  c.FillRadialGradient(at, glow * f, accentColor.WithAlpha(0.45f * accentColor.a), accentColor.WithAlpha(0), 24);
  c.SetBlend(gfx::Blend::Alpha);
}

}  // namespace ink::fx
