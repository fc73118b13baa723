/*
 * Builds the far background from four kinds of scenery layer. The gradient has no mesh and fills
 * the view in DrawDynamic each frame, while the sun or moon and the clouds are built once and then
 * only redrawn by the base class. The star field does both: Build places the stars, and
 * DrawDynamic works out some of the same positions again to lay a twinkle over them. Positions and
 * sizes come from hashes of an index and the seed, so a rebuild with the same fields gives the
 * same picture.
 */
#include "platform/fx/SkyLayers.h"

#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink::fx {

REGISTER_COMPONENT(SkyGradient);
REGISTER_COMPONENT(CelestialBody);
REGISTER_COMPONENT(StarField);
REGISTER_COMPONENT(CloudLayer);

void SkyGradient::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("stops", stops, FieldOpt::Required);
  if (v.reading() && stops.empty()) v.Error("stops", "a sky needs at least one colour");
  // DrawDynamic takes the first stop as the lowest and the last as the highest, so they must be in
  // ascending order. The stable sort keeps stops of equal height in their given order, which
  // decides the colours on either side of a hard edge.
  std::stable_sort(stops.begin(), stops.end(), [](const SkyStop& a, const SkyStop& b) { return a.y < b.y; });
}

void SkyGradient::DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float) {
  if (stops.empty()) return;
  float w = xMax - xMin;
  const SkyStop& lo = stops.front();
  const SkyStop& hi = stops.back();
  if (yMin < lo.y) c.FillRect({xMin, yMin, w, lo.y - yMin}, lo.color);
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    const SkyStop &a = stops[i], &b = stops[i + 1];
    // Bands out of view are skipped, and so are pairs of equal height: stops at 0, 100, 100 and
    // 200 give a sharp change of colour at 100. A band partly in view is drawn in full, so its
    // gradient does not shift.
    if (b.y <= yMin || a.y >= yMax || b.y <= a.y) continue;
    // Underlay split along the other diagonal: the software rasteriser can leave
    // a hairline gap along a quad's diagonal, which then shows the same gradient.
    Vector2 p00{xMin, a.y}, p10{xMax, a.y}, p11{xMax, b.y}, p01{xMin, b.y};
    const gfx::Vertex under[6] = {{p00, a.color}, {p10, a.color}, {p01, b.color},
                                  {p10, a.color}, {p11, b.color}, {p01, b.color}};
    c.Triangles(under);
    c.FillRectGradient({xMin, a.y, w, b.y - a.y}, a.color, b.color, true);
  }
  if (yMax > hi.y) c.FillRect({xMin, hi.y, w, yMax - hi.y}, hi.color);
}

void CelestialBody::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("position", position);
  v("radius", radius);
  v("color", color);
  v("glowColor", glowColor);
  v("glowRadius", glowRadius);
  v("crescent", crescent);
  v("bands", bands);
  v("bandColor", bandColor);
}

void CelestialBody::Build(MeshBuilder& mb) {
  if (glowRadius > radius) {
    mb.Circle(position, glowRadius, glowColor, 48, glowColor.WithAlpha(0), true);
    // A second, smaller halo brightens the area near the disc. With the defaults it has radius 30
    // + 80 * 0.3 = 54 and alpha 0.63. Both halos come before the disc so that it covers their
    // centres.
    mb.Circle(position, radius + (glowRadius - radius) * 0.3f, glowColor.WithAlpha(std::min(1.0f, glowColor.a * 1.4f)),
              40, glowColor.WithAlpha(0), true);
  }
  if (crescent <= 0 || crescent >= 1) {
    mb.Circle(position, radius, color, 40);
  } else {
    // Lit on the left: between the left half of the rim and an inner curve
    // through both poles, so the unlit part shows the sky behind it.
    const int segs = 24;
    // Scales the rim's x to get the inner curve. A crescent of 0.25 gives 0.5, so at the middle
    // the lit part runs from -radius to -0.5 radius, a quarter of the diameter; 0.5 gives a
    // straight edge, and larger values bulge to the right.
    float inner = 1 - 2 * crescent;
    for (int i = 0; i < segs; ++i) {
      float a0 = kPi * (0.5f + static_cast<float>(i) / segs), a1 = kPi * (0.5f + static_cast<float>(i + 1) / segs);
      Vector2 o0{std::cos(a0) * radius, std::sin(a0) * radius}, o1{std::cos(a1) * radius, std::sin(a1) * radius};
      Vector2 i0{o0.x * inner, o0.y}, i1{o1.x * inner, o1.y};
      mb.Quad(position + o0, position + o1, position + i1, position + i0, color);
    }
  }
  for (int i = 0; i < std::min(bands, 8); ++i) {
    // Stripes get lower and thicker with i: for radius 30 the first starts 4.5 below the centre
    // and is 1.05 high, the second 9.6 below and 1.65 high.
    float y = position.y - radius * (0.15f + 0.17f * static_cast<float>(i));
    float h = radius * (0.035f + 0.02f * static_cast<float>(i));
    mb.Rect(position.x - radius * 1.05f, y, radius * 2.1f, h, bandColor);
  }
}

void StarField::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("areaMin", areaMin);
  v("areaMax", areaMax);
  v("count", count);
  v("size", size);
  v("color", color);
}

void StarField::Build(MeshBuilder& mb) {
  for (int i = 0; i < std::clamp(count, 0, 2000); ++i) {
    auto k = static_cast<uint32_t>(i);
    // DrawDynamic repeats this formula with the same index and seeds, so the two must change
    // together or the twinkles drift off their stars.
    Vector2 p{math::Lerp(areaMin.x, areaMax.x, Hash01(k, seed)), math::Lerp(areaMin.y, areaMax.y, Hash01(k, seed + 1))};
    float s = size * (0.5f + Hash01(k, seed + 2));
    // Fainter towards the bottom of the field, where the sky is brighter.
    float fade = 0.35f + 0.65f * (p.y - areaMin.y) / std::max(areaMax.y - areaMin.y, 1.0f);
    Color col = color.WithAlpha(color.a * fade * (0.5f + 0.5f * Hash01(k, seed + 3)));
    mb.Quad({p.x - s, p.y}, {p.x, p.y - s}, {p.x + s, p.y}, {p.x, p.y + s}, col);
  }
}

void StarField::DrawDynamic(gfx::Canvas& c, float, float, float, float, float t) {
  c.SetBlend(gfx::Blend::Additive);
  for (int i = 0; i < std::clamp(count / 8, 0, 64); ++i) {
    // Every eighth star twinkles, up to 64 of them: the default 160 stars give 20.
    auto k = static_cast<uint32_t>(i * 8);
    Vector2 p{math::Lerp(areaMin.x, areaMax.x, Hash01(k, seed)), math::Lerp(areaMin.y, areaMax.y, Hash01(k, seed + 1))};
    float tw = 0.5f + 0.5f * std::sin(t * (1.5f + 2 * Hash01(k, 9)) + 6.28f * Hash01(k, 10));
    c.FillRadialGradient(p, size * 4, color.WithAlpha(0.6f * tw * color.a), color.WithAlpha(0), 10);
  }
  c.SetBlend(gfx::Blend::Alpha);
}

void CloudLayer::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("count", count);
  v("yLow", yLow);
  v("yHigh", yHigh);
  v("size", size);
  v("color", color);
  v("shade", shade);
}

void CloudLayer::Build(MeshBuilder& mb) {
  const float p = period > 0 ? period : 700;
  for (int i = 0; i < std::clamp(count, 0, 32); ++i) {
    auto k = static_cast<uint32_t>(i);
    // Each cloud gets an equal slot and a centre between 20% and 80% of it. With 4 clouds over 700
    // the slots are 175 wide, and the first centre falls between 35 and 140.
    float cx = p * (static_cast<float>(i) + 0.2f + 0.6f * Hash01(k, seed)) / static_cast<float>(std::max(count, 1));
    float cy = math::Lerp(yLow, yHigh, Hash01(k, seed + 1));
    float s = size * (0.7f + 0.6f * Hash01(k, seed + 2));
    int puffs = 4 + static_cast<int>(Hash01(k, seed + 3) * 4);
    float span = s * static_cast<float>(puffs) * 0.9f;
    // Shade underneath, lit puffs on top, and a flat base.
    for (int layer = 0; layer < 2; ++layer) {
      // All shaded puffs are added before the lit ones, so no shade covers a neighbour's lit side.
      // Both passes hash the same key, which gives a puff the same size and place in each.
      for (int j = 0; j < puffs; ++j) {
        float u = static_cast<float>(j) / static_cast<float>(puffs - 1);
        // Zero at both ends and 1 in the middle, so the outer puffs are small and the cloud swells
        // at its centre.
        float bump = std::sin(u * kPi);
        float r = s * (0.55f + 0.6f * bump) * (0.85f + 0.3f * Hash01(k * 31 + static_cast<uint32_t>(j), seed + 4));
        Vector2 at{cx - span * 0.5f + span * u, cy + r * 0.35f};
        if (layer == 0) mb.Circle(at + Vector2{0, -r * 0.18f}, r, shade, 20);
        else mb.Circle(at + Vector2{-r * 0.06f, r * 0.06f}, r * 0.86f, color, 20);
      }
    }
  }
}

}  // namespace ink::fx
