/*
 * Builds the nearer scenery as meshes: skylines, rows of props and the ground strip. A kind field
 * selects the shapes, and hashes of an index plus the seed vary them, so the same fields rebuild
 * the same picture. Silhouette::Build samples Ridge into columns and then adds towers or ruins on
 * top; PropLayer::Build also records glow positions that its DrawDynamic lights each frame. Where
 * a layer repeats, noise, waves and spacing are fitted to whole counts per period so that tiles
 * meet. With no period, a fixed width is used for the single picture.
 */
#include "platform/fx/TerrainLayers.h"

#include <array>

#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink::fx {

REGISTER_COMPONENT(Silhouette);
REGISTER_COMPONENT(PropLayer);
REGISTER_COMPONENT(GroundStrip);

namespace {

// Smooth noise that repeats every `cells` over u in [0, 1), so tiles join.
float PNoise(float u, int cells, uint32_t seed) {
  float x = u * static_cast<float>(cells);
  int i = static_cast<int>(std::floor(x));
  float f = x - static_cast<float>(i);
  // The doubled modulo keeps the index in range for negative u too. With 5 cells, u = 0.9 lies
  // halfway between cell 4 and cell 0, so the noise runs back to its starting value as u reaches
  // 1.
  int i0 = ((i % cells) + cells) % cells, i1 = (i0 + 1) % cells;
  return math::Lerp(Hash01(static_cast<uint32_t>(i0), seed), Hash01(static_cast<uint32_t>(i1), seed), Smooth(f));
}

float R(uint32_t k, uint32_t salt, float lo, float hi) { return HashRange(k, salt, lo, hi); }

}  // namespace

// --- Silhouette ---

void Silhouette::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("kind", kind);
  v("baseY", baseY);
  v("height", height);
  v("depth", depth);
  v("color", color);
  v("rimColor", rimColor);
  v("hazeColor", hazeColor);
  v("capColor", capColor);
  v("detail", detail);
}

// Gives the skyline height at u, as a fraction of the layer's height, roughly from 0 to 1. Noise
// cells and sine cycles are whole numbers here; a fractional count would leave a step where one
// tile meets the next.
float Silhouette::Ridge(float u) const {
  switch (kind) {
    case SilhouetteKind::Mountains: {
      // Folding the noise around its middle value turns each crossing of 0.5 into a sharp crest,
      // where plain noise would give round hills.
      float ridged = 1 - std::fabs(2 * PNoise(u, 11, seed + 1) - 1);
      float n = 0.55f * PNoise(u, 5, seed) + 0.3f * ridged + 0.15f * PNoise(u, 31, seed + 2);
      return math::Clamp01(std::pow(n, 1.4f) * 1.35f);
    }
    case SilhouetteKind::Hills:
      return math::Clamp01(0.5f + 1.6f * (0.7f * PNoise(u, 4, seed) + 0.3f * PNoise(u, 11, seed + 1) - 0.5f));
    case SilhouetteKind::Terraces: {
      // Hills cut into steps: flat fields with short steep banks between them.
      float n = math::Clamp01(0.45f + 1.8f * (0.75f * PNoise(u, 7, seed) + 0.25f * PNoise(u, 9, seed + 1) - 0.5f)) * 0.98f;
      // Splits the height into six steps. Up to 0.82 of a step the ground stays level, and the
      // remaining 0.18 forms the bank up to the next: n = 0.5 gives q = 3 and a level of 3 / 6.
      // The factor 0.98 above keeps q below 6, so there is no seventh step.
      float steps = 6, q = n * steps, f = q - std::floor(q);
      return (std::floor(q) + Smooth((f - 0.82f) / 0.18f)) / steps + 0.02f * PNoise(u, 40, seed + 2);
    }
    case SilhouetteKind::Dunes: {
      float f = Fract(u * 4 + 0.3f * PNoise(u, 2, seed));
      // A long climb over 72% of the dune and a short drop over the other 28%. Both branches reach
      // Smooth(1) at the crest, so the outline has no jump there.
      float shape = f < 0.72f ? Smooth(f / 0.72f) : Smooth((1 - f) / 0.28f);
      return 0.2f + 0.6f * shape * (0.6f + 0.4f * PNoise(u, 4, seed + 1)) + 0.1f * PNoise(u, 13, seed + 2);
    }
    case SilhouetteKind::Mesas: {
      float n = PNoise(u, 10, seed);
      // The noise passes from valley to plateau between 0.5 and 0.56, which makes the walls steep
      // and leaves the rest nearly flat.
      return 0.12f + 0.1f * PNoise(u, 17, seed + 1) + 0.72f * Smooth((n - 0.5f) / 0.06f) + 0.04f * PNoise(u, 60, seed + 2);
    }
    case SilhouetteKind::Sea:
      return 0.5f + 0.22f * std::sin(2 * kPi * u * 23) + 0.18f * std::sin(2 * kPi * u * 41 + 1.3f) +
             0.1f * PNoise(u, 57, seed);
    default: return 0.2f + 0.15f * PNoise(u, 5, seed);  // mounds under towers and ruins
  }
}

void Silhouette::Build(MeshBuilder& mb) {
  const float p = period > 0 ? period : 900;
  const float bottom = baseY - depth;
  const Color mid = Mix(color, hazeColor, 0.55f);
  const bool mound = kind == SilhouetteKind::Spires || kind == SilhouetteKind::Ruins;
  // Under towers and ruins the ridge is only a low mound, 18% of the height, so that the buildings
  // form the skyline.
  const float h = mound ? height * 0.18f : height;
  const int n = std::clamp(detail, 8, 512);
  for (int i = 0; i < n; ++i) {
    float u0 = static_cast<float>(i) / static_cast<float>(n), u1 = static_cast<float>(i + 1) / static_cast<float>(n);
    float x0 = u0 * p, x1 = u1 * p;
    // The last column takes its right edge from Ridge(0), the very value the next tile starts
    // with, so rounding cannot open a crack at the join.
    float r0 = Ridge(u0), r1 = Ridge(u1 >= 1 ? 0 : u1);
    float t0 = baseY + h * r0, t1 = baseY + h * r1;
    // Each column is two quads that share the mid colour along baseY: haze up to mid below it, mid
    // up to the full colour above. Different colours at that edge would show as a line across the
    // layer.
    mb.Tri({x0, bottom}, {x1, bottom}, {x1, baseY}, hazeColor, hazeColor, mid);
    mb.Tri({x0, bottom}, {x1, baseY}, {x0, baseY}, hazeColor, mid, mid);
    mb.Tri({x0, baseY}, {x1, baseY}, {x1, t1}, mid, mid, color);
    mb.Tri({x0, baseY}, {x1, t1}, {x0, t0}, mid, color, color);
    if (rimColor.a > 0) {
      // The rim is a strip two units high hung below the outline, fading to clear downwards.
      float w = 2.0f;
      mb.Tri({x0, t0}, {x1, t1}, {x1, t1 - w}, rimColor, rimColor, rimColor.WithAlpha(0));
      mb.Tri({x0, t0}, {x1, t1 - w}, {x0, t0 - w}, rimColor, rimColor.WithAlpha(0), rimColor.WithAlpha(0));
    }
    if (capColor.a > 0 && kind == SilhouetteKind::Mountains && (r0 > 0.6f || r1 > 0.6f)) {
      auto jag = [&](float u, float r) {
        // The cap reaches deeper the further the ridge rises above 0.6: at 0.8 with height 100 it
        // is 14 to 24 units deep. The random part depends on u alone, so two neighbouring columns
        // agree on the depth at the edge they share.
        return std::max(0.0f, r - 0.6f) * height * (0.7f + 0.5f * Hash01(static_cast<uint32_t>(u * 997), seed + 5));
      };
      float d0 = jag(u0, r0), d1 = jag(u1, r1);
      mb.Quad({x0, t0}, {x1, t1}, {x1, t1 - d1}, {x0, t0 - d0}, capColor);
    }
  }
  if (kind == SilhouetteKind::Spires) BuildTowers(mb);
  if (kind == SilhouetteKind::Ruins) BuildRuins(mb);
}

// Walks from left to right placing one tower per step until less than 20 units remain. Each
// property hashes k with its own salt, so heights, roofs and gaps vary independently; reusing a
// salt would tie two of them together. A last tower can reach past the period, where it overlaps
// the next tile.
void Silhouette::BuildTowers(MeshBuilder& mb) {
  const float p = period > 0 ? period : 900;
  const float bottom = baseY - depth;
  const Color mid = Mix(color, hazeColor, 0.5f);
  float x = R(0, seed, 0, 20);
  for (uint32_t k = 1; x < p - 20 && k < 200; ++k) {
    float w = R(k, seed, 16, 40);
    float hgt = height * R(k, seed + 1, 0.3f, 0.85f);
    // About one tower in seven becomes a needle, which rolls its height again and adds a spire of
    // 0.45 height, reaching up to 1.5 times the layer's height.
    bool needle = Hash01(k, seed + 2) < 0.14f;
    if (needle) hgt = height * R(k, seed + 9, 0.9f, 1.05f);
    mb.Rect(x, bottom, w, baseY - bottom, hazeColor, mid);
    mb.Rect(x, baseY, w, hgt, mid, color);
    float top = baseY + hgt;
    // One roll picks the roof: below 0.4 a flat slab with a mast, below 0.75 a gable, otherwise a
    // dome with a thin spike.
    float roof = Hash01(k, seed + 3);
    if (needle) {
      mb.Tri({x + w * 0.2f, top}, {x + w * 0.8f, top}, {x + w * 0.5f, top + height * 0.45f}, color);
      mb.Rect(x + w * 0.1f, top - 4, w * 0.8f, 4, rimColor.a > 0 ? rimColor : color);
    } else if (roof < 0.4f) {
      mb.Rect(x - 2, top, w + 4, 3, color);
      mb.Rect(x + w * 0.3f, top + 3, w * 0.15f, 8, color);  // a mast or chimney
    } else if (roof < 0.75f) {
      mb.Tri({x - 1, top}, {x + w + 1, top}, {x + w * 0.5f, top + w * 0.9f}, color);
    } else {
      // A whole circle is enough for the dome, since its lower half falls on the tower, whose top
      // has the same colour.
      mb.Circle({x + w * 0.5f, top}, w * 0.5f, color, 16);
      mb.Rect(x + w * 0.47f, top + w * 0.45f, w * 0.06f, w * 0.5f, color);
    }
    if (rimColor.a > 0) mb.Rect(x + w - 2, baseY, 2, hgt, rimColor.WithAlpha(0), rimColor);
    // For towers capColor is the colour of lit windows, and an alpha of 0 turns them off. Windows
    // sit on a grid of 7 by 10 units that stays clear of the walls and the roof, and about 28% of
    // them are lit.
    if (capColor.a > 0) {
      for (float wy = baseY + 8; wy < top - 8; wy += 10) {
        for (float wx = x + 4; wx < x + w - 6; wx += 7) {
          uint32_t key = k * 131u + static_cast<uint32_t>(wy * 3 + wx);
          if (Hash01(key, seed + 4) < 0.28f) mb.Rect(wx, wy, 3, 4.5f, capColor);
        }
      }
    }
    x += w + R(k, seed + 5, 3, 24);
  }
}

// Places ruins from left to right, with one roll choosing the type: 30% standing columns, 25%
// broken ones, 25% arches and 20% wall pieces. Every branch must advance x by its own width plus a
// gap, or the next piece would land on top of it.
void Silhouette::BuildRuins(MeshBuilder& mb) {
  const float p = period > 0 ? period : 900;
  const float bottom = baseY - depth;
  const Color mid = Mix(color, hazeColor, 0.5f);
  float x = R(0, seed, 10, 40);
  for (uint32_t k = 1; x < p - 60 && k < 100; ++k) {
    float r = Hash01(k, seed + 1);
    float hgt = height * R(k, seed + 2, 0.45f, 1.0f);
    if (r < 0.3f) {  // standing column with a capital
      float w = R(k, seed + 3, 12, 18);
      mb.Rect(x, bottom, w, baseY - bottom, hazeColor, mid);
      mb.Rect(x, baseY, w, hgt, mid, color);
      mb.Rect(x - 4, baseY + hgt, w + 8, 6, color);
      mb.Rect(x - 2, baseY + hgt + 6, w + 4, 3, color);
      x += w + R(k, seed + 4, 20, 50);
    } else if (r < 0.55f) {  // broken column, jagged top
      float w = R(k, seed + 3, 12, 18);
      float hb = hgt * 0.6f;
      mb.Rect(x, bottom, w, baseY - bottom, hazeColor, mid);
      mb.Rect(x, baseY, w, hb, mid, color);
      std::array<Vector2, 5> top = {Vector2{x, baseY + hb}, {x + w, baseY + hb}, {x + w, baseY + hb + R(k, 7, 2, 10)},
                                    {x + w * 0.5f, baseY + hb + R(k, 8, 8, 18)}, {x, baseY + hb + R(k, 9, 0, 6)}};
      mb.ConvexFan(top.data(), 5, color);
      x += w + R(k, seed + 4, 20, 50);
    } else if (r < 0.8f) {  // arch
      float pw = 14, span = R(k, seed + 3, 40, 70), ah = hgt * 0.75f;
      for (float px : {x, x + span + pw}) {
        mb.Rect(px, bottom, pw, baseY - bottom, hazeColor, mid);
        mb.Rect(px, baseY, pw, ah, mid, color);
      }
      // The arch is centred over the gap, with radii that match the piers. For a span of 50 the
      // piers cover 0 to 14 and 64 to 78 from x; the centre is at 39, and radii 25 and 39 meet
      // their inner and outer faces.
      Vector2 c{x + pw + span * 0.5f, baseY + ah};
      float r0 = span * 0.5f, r1 = span * 0.5f + pw;
      const int segs = 12;
      bool broken = Hash01(k, seed + 6) < 0.4f;
      // The ring is built from the right end to the left. A broken arch stops after 8 of 12
      // segments, at 120 degrees, so the left part above the pier is missing.
      for (int s = 0; s < (broken ? segs - 4 : segs); ++s) {
        float a0 = kPi * static_cast<float>(s) / segs, a1 = kPi * static_cast<float>(s + 1) / segs;
        Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        mb.Quad(c + d0 * r0, c + d0 * r1, c + d1 * r1, c + d1 * r0, color);
      }
      x += span + 2 * pw + R(k, seed + 4, 30, 60);
    } else {  // wall fragment with crenellations
      float w = R(k, seed + 3, 40, 80), wh = hgt * 0.5f;
      mb.Rect(x, bottom, w, baseY - bottom, hazeColor, mid);
      mb.Rect(x, baseY, w, wh, mid, color);
      // Blocks 6 wide with gaps of 6. The limit stops a block from sticking out past the end: a
      // wall 40 wide gets blocks at 0, 12 and 24.
      for (float cx = x; cx < x + w - 6; cx += 12) mb.Rect(cx, baseY + wh, 6, 6, color);
      x += w + R(k, seed + 4, 30, 60);
    }
  }
}

// --- PropLayer ---

void PropLayer::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("kind", kind);
  v("count", count);
  v("baseY", baseY);
  v("size", size);
  v("color", color);
  v("accentColor", accentColor);
}

void PropLayer::Build(MeshBuilder& mb) {
  // Rebuild can run more than once, and without this the old glows would be drawn along with the
  // new ones.
  glows_.clear();
  const float p = period > 0 ? period : 600;
  const int n = std::clamp(count, 0, 64);
  // The lower limit of 1 avoids a division by zero when count is 0; the loop then adds nothing.
  const float spacing = p / static_cast<float>(std::max(n, 1));
  const float y0 = baseY;
  const Color dark = Mix(color, Color::Black().WithAlpha(color.a), 0.25f);
  for (int i = 0; i < n; ++i) {
    auto k = static_cast<uint32_t>(i);
    bool even = kind == PropKind::Posts;  // posts stay evenly spaced so the rope joins across tiles
    // Props stand in the middle of equal slots, moved by up to 0.3 of a slot, so two centres are
    // at least 0.4 of a slot apart.
    float x = spacing * (static_cast<float>(i) + 0.5f + (even ? 0 : R(k, seed, -0.3f, 0.3f)));
    float s = size * (even ? 1.0f : R(k, seed + 1, 0.65f, 1.2f));
    switch (kind) {
      case PropKind::Pines: {
        mb.Rect(x - s * 0.04f, y0, s * 0.08f, s * 0.3f, dark);
        for (int t = 0; t < 3; ++t) {
          // Each tier starts 0.24 s higher and is narrower than the one below, yet is 0.42 s tall,
          // so the tiers overlap and no gap shows the trunk between them.
          float yb = y0 + s * (0.18f + 0.24f * static_cast<float>(t)), w = s * (0.32f - 0.07f * static_cast<float>(t));
          mb.Tri({x - w, yb}, {x + w, yb}, {x, yb + s * 0.42f}, t == 0 ? dark : color);
        }
        break;
      }
      case PropKind::Cacti: {
        float w = s * 0.09f;
        mb.Rect(x - w, y0, 2 * w, s * 0.85f, color);
        mb.Circle({x, y0 + s * 0.85f}, w, color, 12);
        for (int side = -1; side <= 1; side += 2) {
          // Each arm rolls for itself and is left out a quarter of the time, so a cactus has two,
          // one or no arms. Adding 1 to side keeps the salt from going below zero.
          if (Hash01(k, seed + 3 + static_cast<uint32_t>(side + 1)) < 0.25f) continue;
          float ay = y0 + s * R(k, seed + 5 + static_cast<uint32_t>(side + 1), 0.3f, 0.55f);
          float ax = x + static_cast<float>(side) * s * 0.22f;
          mb.Rect(std::min(x, ax), ay, std::fabs(ax - x), w * 1.4f, color);
          mb.Rect(ax - w * 0.8f, ay, w * 1.6f, s * 0.25f, color);
          mb.Circle({ax, ay + s * 0.25f}, w * 0.8f, color, 10);
        }
        mb.Ellipse({x + s * 0.2f, y0}, s * 0.12f, s * 0.06f, dark, 12);
        break;
      }
      case PropKind::Lamps: {
        mb.Rect(x - 5, y0, 10, 4, dark);
        mb.Rect(x - 1.5f, y0, 3, s, color);
        mb.Rect(x - 7, y0 + s, 14, 2, color);
        mb.Rect(x - 4, y0 + s - 11, 8, 10, accentColor.WithAlpha(0.9f));
        mb.Tri({x - 6, y0 + s - 1}, {x + 6, y0 + s - 1}, {x, y0 + s + 5}, color);
        // The middle of the lantern, which spans from 11 to 1 below the top of the post;
        // DrawDynamic puts the light here.
        glows_.push_back({x, y0 + s - 6});
        break;
      }
      case PropKind::Posts: {
        float ph = s * R(k, seed + 2, 0.5f, 0.7f);
        mb.Quad({x - 3.5f, y0 - 40}, {x + 3.5f, y0 - 40}, {x + 3.5f, y0 + ph}, {x - 3.5f, y0 + ph - 3}, color);
        mb.Rect(x - 4.5f, y0 + ph * 0.55f, 9, 2, dark);
        // Rope sagging to the next post (the first post of the next tile at the end).
        Vector2 a{x, y0 + s * 0.45f}, b{x + spacing, y0 + s * 0.45f};
        Vector2 prev = a;
        for (int j = 1; j <= 8; ++j) {
          float u = static_cast<float>(j) / 8;
          Vector2 q = Vector2::Lerp(a, b, u) + Vector2{0, -s * 0.12f * std::sin(u * kPi)};
          mb.Line(prev, q, 1.4f, accentColor);
          prev = q;
        }
        if (Hash01(k, seed + 4) < 0.35f) {
          float cw = s * 0.28f, cx = x + spacing * 0.45f;
          mb.Rect(cx, y0, cw, cw, dark);
          mb.Line({cx, y0}, {cx + cw, y0 + cw}, 1.5f, color);
          mb.Line({cx + cw, y0}, {cx, y0 + cw}, 1.5f, color);
        }
        break;
      }
      case PropKind::Crystals: {
        mb.Ellipse({x, y0}, s * 0.35f, s * 0.1f, dark, 14);
        int shards = 3 + static_cast<int>(Hash01(k, seed + 2) * 3);
        for (int j = 0; j < shards; ++j) {
          auto kj = k * 17u + static_cast<uint32_t>(j);
          float lean = R(kj, seed + 3, -25, 25), len = s * R(kj, seed + 4, 0.4f, 1.0f), w = s * R(kj, seed + 5, 0.07f, 0.12f);
          Vector2 base{x + R(kj, seed + 6, -s * 0.2f, s * 0.2f), y0};
          // Here up is the shard's tilted axis and side points to its right, so the outline leans
          // as a whole.
          Vector2 up = math::Rotate({0, 1}, lean), side{up.y, -up.x};
          std::array<Vector2, 5> pts = {base - side * w, base + side * w, base + side * w + up * len * 0.8f,
                                        base + up * len, base - side * w + up * len * 0.8f};
          mb.ConvexFan(pts.data(), 5, Mix(color, accentColor, 0.35f));
          // The right half of the shard is painted again with more of the accent colour, which
          // reads as a lit facet.
          mb.Tri(base, base + side * w + up * len * 0.8f, base + up * len, Mix(color, accentColor, 0.65f));
        }
        glows_.push_back({x, y0 + s * 0.45f});
        break;
      }
      case PropKind::Columns: {
        float w = s * 0.2f, hh = s * R(k, seed + 2, 0.4f, 1.0f);
        mb.Rect(x - w * 0.7f, y0, w * 1.4f, s * 0.08f, dark);
        mb.Rect(x - w * 0.5f, y0, w, hh, color);
        // Three grooves, at -0.3, 0 and 0.3 of the width. The limit is a little above 0.3 because
        // repeated float additions may overshoot it, and the last groove would then be lost.
        for (float fx = -0.3f; fx <= 0.31f; fx += 0.3f) mb.Rect(x + w * fx - 0.6f, y0 + 2, 1.2f, hh - 4, dark);
        std::array<Vector2, 4> top = {Vector2{x - w * 0.5f, y0 + hh}, {x + w * 0.5f, y0 + hh},
                                      {x + w * 0.5f, y0 + hh + R(k, 3, 2, 8)}, {x - w * 0.5f, y0 + hh + R(k, 4, 6, 14)}};
        mb.ConvexFan(top.data(), 4, color);
        if (Hash01(k, seed + 5) < 0.6f) {  // a fallen drum beside it
          float dw = s * 0.35f;
          mb.Rect(x + w, y0, dw, w * 0.9f, dark);
          mb.Ellipse({x + w + dw, y0 + w * 0.45f}, w * 0.2f, w * 0.45f, color, 10);
        }
        break;
      }
      case PropKind::Rocks: {
        std::array<Vector2, 7> pts;
        float w = s * 0.5f;
        for (int j = 0; j < 7; ++j) {
          float a = kPi * static_cast<float>(j) / 6;
          float r = R(k * 7u + static_cast<uint32_t>(j), seed + 2, 0.7f, 1.0f);
          // Seven points on a half ellipse, each pulled in by up to 30% for a rough outline. The
          // first and last lie on the ground line, which gives the rock a flat base.
          pts[static_cast<size_t>(j)] = {x + std::cos(a) * w * r, y0 + std::sin(a) * s * 0.45f * r};
        }
        mb.ConvexFan(pts.data(), 7, color);
        mb.Line(pts[2], pts[3], 1.5f, accentColor.WithAlpha(0.5f));
        break;
      }
    }
  }
}

void PropLayer::DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float, float, float t) {
  // TileRange divides by the period, so a layer that does not repeat draws no glows.
  if (glows_.empty() || period <= 0) return;
  int first, last;
  float off;
  TileRange(xMin, xMax, first, last, off);
  c.SetBlend(gfx::Blend::Additive);
  const float r = kind == PropKind::Lamps ? 26.0f : size * 0.9f;
  for (int k = first; k <= last; ++k) {
    float ox = off + static_cast<float>(k) * period;
    for (size_t i = 0; i < glows_.size(); ++i) {
      // The offset per glow keeps neighbours from flickering in step; copies of the same glow in
      // other tiles do flicker together.
      float flick = 0.85f + 0.15f * Noise1(t * 6 + static_cast<float>(i) * 3.1f, seed);
      // The tile transform is already popped at this point, so the sideways and vertical shifts
      // that Draw gives the mesh are added again here to keep each light on its prop.
      Vector2 at = glows_[i] + Vector2{ox, -textureOffset.y * period};
      c.FillRadialGradient(at, r * flick, accentColor.WithAlpha(0.45f * accentColor.a * flick), accentColor.WithAlpha(0), 20);
    }
  }
  c.SetBlend(gfx::Blend::Alpha);
}

// --- GroundStrip ---

void GroundStrip::Reflect(FieldVisitor& v) {
  SceneryLayer::Reflect(v);
  v("kind", kind);
  v("depth", depth);
  v("color", color);
  v("bottomColor", bottomColor);
  v("lipColor", lipColor);
  v("lipWidth", lipWidth);
  v("patternColor", patternColor);
}

void GroundStrip::Build(MeshBuilder& mb) {
  const float p = period > 0 ? period : 400;
  // The surface lies at y = 0 and the strip extends down to -depth; the pattern is painted over
  // this gradient.
  mb.Rect(0, -depth, p, depth, bottomColor, color);
  // Rows get taller towards the viewer, which reads as a floor going back to the horizon.
  const float rows[] = {-5, -12, -22, -36, -56, -84, -124};
  switch (kind) {
    case GroundKind::Stone:
    case GroundKind::Plaza: {
      float prev = 0;
      for (size_t r = 0; r < std::size(rows); ++r) {
        float y = rows[r];
        // The rows go steadily downwards, so the first one below the strip ends the pattern.
        if (y < -depth) break;
        mb.Rect(0, y - 0.6f, p, 1.2f, patternColor);
        float slab = kind == GroundKind::Plaza ? 50.0f + 12 * static_cast<float>(r) : 26.0f + 9 * static_cast<float>(r);
        // Rounds to a whole number of slabs per period: in the first Stone row 400 / 26 gives 15
        // slabs of 26.67 each. Odd rows are shifted by half a slab, so joints do not line up from
        // one row to the next.
        int joints = std::max(1, static_cast<int>(p / slab));
        float step = p / static_cast<float>(joints), shift = static_cast<float>(r % 2) * step * 0.5f;
        for (int j = 0; j < joints; ++j) {
          float x = std::fmod(shift + step * static_cast<float>(j), p);
          mb.Rect(x - 0.6f, y, 1.2f, prev - y, patternColor);
        }
        prev = y;
      }
      break;
    }
    case GroundKind::Sand: {
      for (size_t r = 0; r < std::size(rows); ++r) {
        float y = rows[r] * 0.9f;
        // A whole number of waves, 6 in the first row up to 12 in the last, brings the line back
        // to its starting height at the end of the tile.
        int waves = 6 + static_cast<int>(r);
        Vector2 prev{0, y};
        for (int j = 1; j <= 48; ++j) {
          float u = static_cast<float>(j) / 48;
          Vector2 q{u * p, y + 1.6f * std::sin(u * 2 * kPi * static_cast<float>(waves))};
          mb.Line(prev, q, 1.1f + 0.2f * static_cast<float>(r), patternColor);
          prev = q;
        }
      }
      break;
    }
    case GroundKind::Planks: {
      for (size_t r = 0; r < std::size(rows); ++r) {
        float y = rows[r];
        mb.Rect(0, y - 0.8f, p, 1.6f, patternColor);
        float top = r ? rows[r - 1] : 0;
        for (int j = 0; j < 3; ++j) {
          // Three butt joints at random places in each row, with a nail on either side. The key r
          // * 3 + j differs for each joint, so rows do not repeat one another.
          float x = std::fmod(R(static_cast<uint32_t>(r * 3 + static_cast<size_t>(j)), seed, 0, p), p);
          mb.Rect(x - 0.8f, y, 1.6f, top - y, patternColor);
          mb.Circle({x + 3, (y + top) * 0.5f}, 0.9f, patternColor, 6);
          mb.Circle({x - 3, (y + top) * 0.5f}, 0.9f, patternColor, 6);
        }
      }
      break;
    }
    case GroundKind::Grid: {
      for (float y : rows) mb.Rect(0, y - 0.5f, p, 1.0f, patternColor);
      // The spacing stays even across tiles only if the period is a multiple of 40, as the
      // fallback width of 400 is.
      for (float x = 0; x < p; x += 40) mb.Rect(x - 0.5f, -depth, 1.0f, depth, patternColor.WithAlpha(patternColor.a * 0.6f));
      break;
    }
    case GroundKind::Cobble: {
      for (size_t r = 0; r < 5; ++r) {
        float top = r ? rows[r - 1] : 0, y = rows[r];
        float hgt = top - y;
        // Stones grow with the row height: the first row is 5 high with a step of 12, the fifth 20
        // high with a step of 36. The widest stone is 1.6 row heights, so at least 4 units stay
        // free between neighbours.
        for (float x = static_cast<float>(r % 2) * 6.0f; x < p; x += hgt * 1.6f + 4) {
          auto key = static_cast<uint32_t>(x * 7 + static_cast<float>(r) * 1000);
          float w = hgt * R(key, seed, 0.6f, 0.8f);
          mb.Ellipse({x + w, (top + y) * 0.5f}, w, hgt * 0.42f, Mix(color, patternColor, R(key, seed + 1, 0.2f, 0.6f)), 10);
        }
      }
      break;
    }
  }
  // The horizon: a bright lip over a soft shadow line.
  mb.Rect(0, -lipWidth - 6, p, 6, patternColor.WithAlpha(0), patternColor.WithAlpha(patternColor.a * 0.8f));
  mb.Rect(0, -lipWidth, p, lipWidth, lipColor);
}

}  // namespace ink::fx
