/*
 * Turns sprite JSON into triangles, labels and an ordered list of items, then replays that list
 * into a target rect. ParseSprite checks the top-level fields and hands the layers one by one to a
 * single Builder, which appends to the output sprite. Painting order is file order, because Draw
 * walks the items in sequence. Inside Builder, triangles must be emitted between Begin and End
 * with blend_ already set, since End is what records them as an item. A problem inside a layer is
 * added to the error list and parsing moves on, so one pass can report several.
 */
#include "platform/sprites/VectorSprite.h"

#include <algorithm>
#include <cmath>

namespace ink::sprites {
namespace {

using gfx::Vertex;

// Twice the signed area of triangle o, a, b, positive when the turn is counter-clockwise with y
// up: (0,0), (1,0), (0,1) gives 1. Filling and clipping both use the sign as a side-of-line test.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Accepts either winding: a point is outside only when the three signs disagree. A point exactly
// on an edge counts as inside, so in Fill a vertex touching an ear's border blocks that ear.
bool PointInTri(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  float d1 = Cross(p, a, b), d2 = Cross(p, b, c), d3 = Cross(p, c, a);
  bool neg = (d1 < 0) || (d2 < 0) || (d3 < 0), pos = (d1 > 0) || (d2 > 0) || (d3 > 0);
  return !(neg && pos);
}

// A fill colour: solid, or a linear gradient along a direction over the shape's extent.
struct Paint {
  Color from = Color::White(), to = Color::White();
  Vector2 dir{0, 1};
  bool gradient = false;
  float lo = 0, hi = 1;  // projection range of the shape on dir
  // Must run before At for a gradient, because it measures how far the shape reaches along dir. A
  // rect from y 0 to 100 at angle 90 gives lo 0 and hi 100, so a point at y 25 is a quarter of the
  // way from "from" to "to".
  void Fit(const std::vector<Vector2>& pts) {
    if (!gradient || pts.empty()) return;
    lo = hi = Vector2::Dot(pts[0], dir);
    for (auto& p : pts) {
      float d = Vector2::Dot(p, dir);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
  }
  Color At(Vector2 p) const {
    if (!gradient) return from;
    // A shape with no extent along dir would divide by zero here; it takes the "from" colour
    // instead.
    float t = hi > lo ? (Vector2::Dot(p, dir) - lo) / (hi - lo) : 0;
    return Color::Lerp(from, to, math::Clamp01(t));
  }
};

int ClipConvex(const Vertex* in, int n, const ClipPolygon& clip, Vertex* out, Vertex* tmp);

// Keeps references to the file name, callbacks, output and error list, so these must outlive it.
// One instance serves all layers of a sprite; Layer resets at_, blend_ and opacity_ on entry so
// that nothing carries over from the layer before.
class Builder {
 public:
  Builder(const std::string& file, const SpriteResolver& resolve, const FigureBaker& figures, VectorSprite& out,
          AssetErrors& errors)
      : file_(file), resolve_(resolve), figures_(figures), out_(out), errors_(errors) {}

  // Shapes that make their own geometry return early. The rest build a closed outline and share
  // the glow, fill and stroke steps at the end. A field of the wrong type is reported and mostly
  // replaced by its default, so a layer may still emit geometry although the parse as a whole
  // fails.
  void Layer(const Json& l, const std::string& at) {
    at_ = at;
    if (!l.is_object()) return Err("", "expected a layer object");
    std::string shape = Str(l, "shape", "");
    blend_ = gfx::Blend::Alpha;
    if (auto b = Str(l, "blend", "alpha"); b == "additive") blend_ = gfx::Blend::Additive;
    else if (b != "alpha") Err("blend", "expected \"alpha\" or \"additive\"");
    opacity_ = Num(l, "opacity", 1);
    if (shape == "sprite") return SubSprite(l);
    if (shape == "figure") return Figure(l);
    if (shape == "text") return Text(l);
    if (shape == "line") {
      std::vector<Vector2> pts{Vec(l, "from", {0, 0}), Vec(l, "to", {0, 0})};
      return StrokeOpen(pts, Num(l, "width", 2), ColorOf(l, "color", Color::White()), false, l);
    }
    if (shape == "polyline") {
      auto pts = Points(l, "points");
      return StrokeOpen(pts, Num(l, "width", 2), ColorOf(l, "color", Color::White()), l.value("closed", false), l);
    }
    if (shape == "ring") return Ring(l);
    if (shape == "glow") {
      Vector2 c = Vec(l, "center", {0, 0});
      float r = Num(l, "radius", 10);
      Color col = ColorOf(l, "color", Color::White());
      // A glow is additive unless the layer names a blend, so an explicit "alpha" is respected.
      if (!l.contains("blend")) blend_ = gfx::Blend::Additive;
      Begin();
      const int n = 40;
      for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / n, a1 = 2 * kPi * static_cast<float>(i + 1) / n;
        // The rim keeps the centre's RGB and drops only alpha, so the fade does not shift in hue
        // on its way out.
        Tri(c, c + Vector2{std::cos(a0), std::sin(a0)} * r, c + Vector2{std::cos(a1), std::sin(a1)} * r, col,
            col.WithAlpha(0), col.WithAlpha(0));
      }
      return End();
    }
    std::vector<Vector2> outline;
    if (shape == "rect") {
      Rect r = RectOf(l, "rect");
      outline = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    } else if (shape == "roundrect") {
      Rect r = RectOf(l, "rect");
      RoundRect(r, Num(l, "radius", 8), outline);
    } else if (shape == "circle") {
      Vector2 c = Vec(l, "center", {0, 0});
      Vector2 rad{10, 10};
      if (auto it = l.find("radius"); it != l.end()) {
        // One number gives a circle; otherwise the field is read as [rx, ry] and gives an ellipse.
        if (it->is_number()) rad = {it->get<float>(), it->get<float>()};
        else rad = Vec(l, "radius", rad);
      }
      const int n = 48;
      for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / n;
        outline.push_back({c.x + rad.x * std::cos(a), c.y + rad.y * std::sin(a)});
      }
    } else if (shape == "star") {
      Vector2 c = Vec(l, "center", {0, 0});
      float ro = Num(l, "outer", 10), ri = Num(l, "inner", 5), rot = Num(l, "rotation", 0);
      // For a star "points" is a count, not a list. The outline has twice as many vertices,
      // alternating outer and inner radius and starting at the top: 5 points give 10 vertices, 36
      // degrees apart.
      int n = std::clamp(static_cast<int>(Num(l, "points", 5)), 3, 32);
      for (int i = 0; i < 2 * n; ++i) {
        float a = (90 + rot) * kDeg2Rad + kPi * static_cast<float>(i) / static_cast<float>(n);
        float r = (i % 2 == 0) ? ro : ri;
        outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
      }
    } else if (shape == "polygon") {
      outline = Points(l, "points");
      // Points returns an empty list for malformed input, so that case stops here too, after both
      // problems are reported.
      if (outline.size() < 3) return Err("points", "a polygon needs at least 3 points");
    } else {
      return Err("shape", "unknown shape \"" + shape + "\"");
    }
    // Glow first so the shape sits on top of its halo.
    if (auto g = l.find("glow"); g != l.end()) Glow(*g, outline);
    if (auto f = l.find("fill"); f != l.end()) {
      Paint p = PaintOf(*f, "fill");
      // The gradient spans this outline rather than the view box, so the range has to be measured
      // before Fill asks for colours.
      p.Fit(outline);
      Begin();
      Fill(outline, p);
      End();
    }
    if (auto s = l.find("stroke"); s != l.end()) {
      if (!s->is_object()) return Err("stroke", "expected { \"color\": .., \"width\": .. }");
      Color c = ColorOf(*s, "color", Color::White());
      float w = Num(*s, "width", 2);
      Begin();
      StrokeClosed(outline, w, c);
      End();
    }
  }

 private:
  // Builds paths such as "layers[2].fill". Fields read from a nested stroke or glow object are
  // reported directly under the layer, so a bad stroke width appears as "layers[2].width".
  // Returning void lets other void methods write "return Err(...)".
  void Err(const std::string& field, const std::string& problem) {
    errors_.Add(file_, field.empty() ? at_ : at_ + "." + field, problem);
  }
  // An absent field quietly gives the default, while one of the wrong type is reported and then
  // gives the default. Num and Vec follow the same rule.
  std::string Str(const Json& j, const char* k, const std::string& def) {
    auto it = j.find(k);
    if (it == j.end()) return def;
    if (!it->is_string()) { Err(k, "expected a string"); return def; }
    return it->get<std::string>();
  }
  float Num(const Json& j, const char* k, float def) {
    auto it = j.find(k);
    if (it == j.end()) return def;
    if (!it->is_number()) { Err(k, "expected a number"); return def; }
    return it->get<float>();
  }
  static bool IsVec(const Json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }
  Vector2 Vec(const Json& j, const char* k, Vector2 def) {
    auto it = j.find(k);
    if (it == j.end()) return def;
    if (!IsVec(*it)) { Err(k, "expected [x, y]"); return def; }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  // Unlike Vec, a missing field is an error here. Callers for which the rect is optional test
  // contains() first.
  Rect RectOf(const Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_array() || it->size() != 4 ||
        !std::all_of(it->begin(), it->end(), [](const Json& e) { return e.is_number(); })) {
      Err(k, "expected [x, y, w, h]");
      return {0, 0, 0, 0};
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
  }
  std::vector<Vector2> Points(const Json& j, const char* k) {
    std::vector<Vector2> pts;
    auto it = j.find(k);
    if (it == j.end() || !it->is_array()) { Err(k, "expected a list of [x, y]"); return pts; }
    for (auto& p : *it) {
      // One bad entry discards the whole list, so a shape is not built from part of its points.
      if (!IsVec(p)) { Err(k, "expected a list of [x, y]"); return {}; }
      pts.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return pts;
  }
  // Opacity is applied to the default as well, so callers must not pass the result through Op
  // again.
  Color ColorOf(const Json& j, const char* k, Color def) {
    auto it = j.find(k);
    if (it == j.end()) return Op(def);
    Color c = def;
    if (!it->is_string() || !FieldVisitor::ParseColor(it->get<std::string>(), c)) Err(k, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    return Op(c);
  }
  // Layer opacity is baked into the colours at load: alpha 0.8 with opacity 0.5 is stored as 0.4.
  // For an inlined sprite this multiplies with whatever opacity its own layers already baked in.
  Color Op(Color c) const { return c.WithAlpha(c.a * opacity_); }
  Paint PaintOf(const Json& f, const char* k) {
    Paint p;
    if (f.is_string()) {
      if (!FieldVisitor::ParseColor(f.get<std::string>(), p.from)) Err(k, "expected a colour");
      p.from = p.to = Op(p.from);
      return p;
    }
    if (f.is_object() && f.contains("linear") && f["linear"].is_array() && f["linear"].size() == 2 &&
        f["linear"][0].is_string() && f["linear"][1].is_string()) {
      if (!FieldVisitor::ParseColor(f["linear"][0].get<std::string>(), p.from) ||
          !FieldVisitor::ParseColor(f["linear"][1].get<std::string>(), p.to))
        Err(k, "expected two colours");
      p.from = Op(p.from);
      p.to = Op(p.to);
      float ang = Num(f, "angle", 90) * kDeg2Rad;
      // A unit direction in view-box axes with y up: angle 0 runs left to right and 90 runs bottom
      // to top.
      p.dir = {std::cos(ang), std::sin(ang)};
      p.gradient = true;
      return p;
    }
    Err(k, "expected a colour or { \"linear\": [from, to], \"angle\": deg }");
    return p;
  }

  void Begin() { first_ = static_cast<uint32_t>(out_.vertices.size()); }
  // Records the vertices added since Begin, or nothing if there were none, so an empty shape
  // leaves no item. Draw reads items three vertices at a time, so the range must hold whole
  // triangles.
  void End() {
    uint32_t n = static_cast<uint32_t>(out_.vertices.size()) - first_;
    if (n == 0) return;
    // Joining neighbours with the same blend saves a canvas call without changing paint order. An
    // item at 0 with 6 vertices followed by 12 more becomes one item of 18. Labels must be
    // excluded, since their "first" indexes labels and not vertices.
    if (!out_.items.empty() && !out_.items.back().isLabel && out_.items.back().blend == blend_ &&
        out_.items.back().first + out_.items.back().count == first_) {
      out_.items.back().count += n;  // merge with the previous batch
    } else {
      out_.items.push_back({false, blend_, first_, n});
    }
  }
  void Tri(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc) {
    out_.vertices.push_back({a, ca});
    out_.vertices.push_back({b, cb});
    out_.vertices.push_back({c, cc});
  }
  // Corners must go round the perimeter in order, because the quad is split along the a-c
  // diagonal.
  void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color ca, Color cb, Color cc, Color cd) {
    Tri(a, b, c, ca, cb, cc);
    Tri(a, c, d, ca, cc, cd);
  }

  static void RoundRect(Rect r, float radius, std::vector<Vector2>& pts) {
    // Limits the radius to half the shorter side so that corners cannot overlap: a 100 by 40 rect
    // asking for 30 gets 20. The inner max keeps the upper bound from going negative, which
    // std::clamp does not allow.
    radius = std::clamp(radius, 0.0f, std::max(0.0f, std::min(r.w, r.h) * 0.5f));
    const int seg = 8;
    // Corners run bottom right, top right, top left, bottom left, each sweeping 90 degrees from
    // a0, so consecutive arcs join into one counter-clockwise outline of 36 points.
    struct Corner { float cx, cy, a0; } corners[] = {{r.x + r.w - radius, r.y + radius, 270},
                                                    {r.x + r.w - radius, r.y + r.h - radius, 0},
                                                    {r.x + radius, r.y + r.h - radius, 90},
                                                    {r.x + radius, r.y + radius, 180}};
    for (auto& k : corners)
      for (int i = 0; i <= seg; ++i) {
        float a = (k.a0 + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) * kDeg2Rad;
        pts.push_back({k.cx + radius * std::cos(a), k.cy + radius * std::sin(a)});
      }
  }

  // Triangulates by ear clipping: it repeatedly cuts off a convex corner whose triangle holds no
  // other remaining vertex. This handles concave outlines such as stars, where a plain fan would
  // spill outside.
  void Fill(const std::vector<Vector2>& pts, const Paint& p) {
    const size_t n = pts.size();
    if (n < 3) return;
    std::vector<int> idx(n);
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
      idx[i] = static_cast<int>(i);
      area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
    }
    // The sign of the area gives the winding; multiplying by it below lets outlines in either
    // direction share one convexity test.
    const float sign = area >= 0 ? 1.f : -1.f;
    int guard = static_cast<int>(n * n) + 8;
    while (idx.size() > 3 && guard-- > 0) {
      bool clipped = false;
      for (size_t i = 0; i < idx.size(); ++i) {
        int ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
        Vector2 a = pts[ip], b = pts[ic], c = pts[in];
        // Skips corners that bend inward and those that are practically straight, which have no
        // area to cut off.
        if (Cross(a, b, c) * sign <= 1e-9f) continue;
        bool inside = false;
        for (int k : idx)
          if (k != ip && k != ic && k != in && PointInTri(pts[k], a, b, c)) { inside = true; break; }
        if (inside) continue;
        Tri(a, b, c, p.At(a), p.At(b), p.At(c));
        // Only the index list shrinks; pts stays intact, so the colours still come from the
        // original positions.
        idx.erase(idx.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      if (!clipped) break;
    }
    // Normally this emits the last triangle: a square loses one ear above and leaves three indices
    // here. If no ear could be found, the remainder is fanned from its first index rather than
    // dropped.
    for (size_t i = 1; i + 1 < idx.size(); ++i) {
      Vector2 a = pts[idx[0]], b = pts[idx[i]], c = pts[idx[i + 1]];
      Tri(a, b, c, p.At(a), p.At(b), p.At(c));
    }
  }

  // Outline stroke centred on a closed path, mitred joins (clamped for spikes).
  void StrokeClosed(const std::vector<Vector2>& pts, float width, Color c, Color outer = Color::Clear(),
                    bool fadeOut = false) {
    const size_t n = pts.size();
    if (n < 2) return;
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
    const float outward = area >= 0 ? 1.f : -1.f;  // CCW: the right-hand normal points outward
    std::vector<Vector2> inner(n), outerPts(n);
    for (size_t i = 0; i < n; ++i) {
      Vector2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
      Vector2 d0 = (cur - prev).Normalized(), d1 = (next - cur).Normalized();
      Vector2 n0{d0.y, -d0.x}, n1{d1.y, -d1.x};
      Vector2 m = (n0 + n1).Normalized();
      // Where the path doubles straight back the two normals cancel and leave no direction, so the
      // next edge's normal is used.
      if (m.SqrMagnitude() < 1e-6f) m = n1;
      // A mitre grows by 1 / cos of half the turn. A right-angle corner at width 4 is offset 2 /
      // 0.707, about 2.83, which keeps the edges parallel. The 0.35 floor limits the offset to
      // about 2.86 half-widths.
      float cosHalf = std::max(0.35f, Vector2::Dot(m, n1));
      Vector2 off = m * (outward * width * 0.5f / cosHalf);
      // A fading stroke starts on the outline itself and grows outward only. off covers half the
      // width, so it is doubled to reach the full width.
      if (fadeOut) {
        inner[i] = cur;
        outerPts[i] = cur + off * 2.0f;
      } else {
        inner[i] = cur - off;
        outerPts[i] = cur + off;
      }
    }
    Color co = fadeOut ? outer : c;
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      Quad(inner[i], outerPts[i], outerPts[j], inner[j], c, co, co, c);
    }
  }

  void StrokeOpen(const std::vector<Vector2>& pts, float width, Color c, bool closed, const Json& l) {
    // Segments subtracts one from an unsigned size, so shorter lists have to stop here.
    if (pts.size() < 2) return Err("points", "a line needs at least 2 points");
    if (auto g = l.find("glow"); g != l.end()) GlowOpen(*g, pts, width, closed);
    Begin();
    Segments(pts, width, c, c, closed);
    End();
  }
  void Segments(const std::vector<Vector2>& pts, float width, Color c, Color edge, bool closed) {
    // A closed path has one more segment, from the last point back to the first; the modulo below
    // supplies its end point.
    size_t segs = closed ? pts.size() : pts.size() - 1;
    float h = width * 0.5f;
    for (size_t i = 0; i < segs; ++i) {
      Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
      Vector2 d = (b - a).Normalized();
      Vector2 nrm{-d.y * h, d.x * h};
      // Two half-quads so a soft edge can fade outward.
      Quad(a, b, b + nrm, a + nrm, c, c, edge, edge);
      Quad(a, b, b - nrm, a - nrm, c, c, edge, edge);
    }
    // Round joints and caps.
    for (size_t i = 0; i < pts.size(); ++i) Disc(pts[i], h, c, edge);
  }
  // Fills the wedge left between segments at a bend and rounds off the ends. It shades from c to
  // edge like the segments, so a soft line also fades around its joints.
  void Disc(Vector2 ctr, float r, Color c, Color edge) {
    const int n = 16;
    for (int i = 0; i < n; ++i) {
      float a0 = 2 * kPi * static_cast<float>(i) / n, a1 = 2 * kPi * static_cast<float>(i + 1) / n;
      Tri(ctr, ctr + Vector2{std::cos(a0), std::sin(a0)} * r, ctr + Vector2{std::cos(a1), std::sin(a1)} * r, c, edge,
          edge);
    }
  }

  void Ring(const Json& l) {
    Vector2 c = Vec(l, "center", {0, 0});
    float r = Num(l, "radius", 10), w = Num(l, "width", 2);
    float start = Num(l, "start", 0), sweep = Num(l, "sweep", 360);
    Color col = ColorOf(l, "color", Color::White());
    // One step per 6 degrees and at least 4: a full ring gets 60, a 90-degree arc 15 and a
    // 10-degree arc 4. The absolute value allows a negative sweep, which runs clockwise.
    int n = std::max(4, static_cast<int>(std::fabs(sweep) / 6));
    if (auto g = l.find("glow"); g != l.end()) {
      auto gb = blend_;
      blend_ = gfx::Blend::Additive;
      Color gc = GlowColor(*g);
      float gw = Num(*g, "width", w * 2);
      Begin();
      // The halo is measured from the ring's centre line, so half the ring's width is added to
      // reach gw past its edge: width 2 and glow 4 fade out 5 units from r. It is drawn first and
      // the ring covers its bright middle.
      RingStrip(c, r, w * 0.5f + gw, start, sweep, n, gc, true);
      End();
      blend_ = gb;
    }
    Begin();
    RingStrip(c, r, w * 0.5f, start, sweep, n, col, false);
    End();
  }
  // Follows the arc in n steps. Soft mode lays two strips that are full colour at r and
  // transparent at both rims; otherwise one solid strip spans the whole width.
  void RingStrip(Vector2 c, float r, float half, float start, float sweep, int n, Color col, bool soft) {
    for (int i = 0; i < n; ++i) {
      const float fi = static_cast<float>(i), fn = static_cast<float>(n);
      float a0 = (start + sweep * fi / fn) * kDeg2Rad, a1 = (start + sweep * (fi + 1) / fn) * kDeg2Rad;
      Vector2 u0{std::cos(a0), std::sin(a0)}, u1{std::cos(a1), std::sin(a1)};
      if (soft) {
        Color e = col.WithAlpha(0);
        Quad(c + u0 * r, c + u0 * (r + half), c + u1 * (r + half), c + u1 * r, col, e, e, col);
        Quad(c + u0 * r, c + u0 * (r - half), c + u1 * (r - half), c + u1 * r, col, e, e, col);
      } else {
        Quad(c + u0 * (r - half), c + u0 * (r + half), c + u1 * (r + half), c + u1 * (r - half), col, col, col, col);
      }
    }
  }

  // Accepts a bare colour string or an object with "color". Opacity is already applied in both
  // forms, and a value of another type yields a clear colour after the error.
  Color GlowColor(const Json& g) {
    if (g.is_string()) {
      Color c = Color::White();
      if (!FieldVisitor::ParseColor(g.get<std::string>(), c)) Err("glow", "expected a colour");
      return Op(c);
    }
    if (!g.is_object()) { Err("glow", "expected { \"color\": .., \"width\": .. }"); return Color::Clear(); }
    return ColorOf(g, "color", Color::White());
  }
  // Additive halo fading outward from the outline.
  void Glow(const Json& g, const std::vector<Vector2>& outline) {
    Color c = GlowColor(g);
    float w = g.is_object() ? Num(g, "width", 10) : 10;
    auto b = blend_;
    // End reads blend_, so it stays additive until the halo is recorded and is then put back for
    // the fill and stroke that follow.
    blend_ = gfx::Blend::Additive;
    Begin();
    StrokeClosed(outline, w, c, c.WithAlpha(0), true);
    End();
    blend_ = b;
  }
  void GlowOpen(const Json& g, const std::vector<Vector2>& pts, float width, bool closed) {
    Color c = GlowColor(g);
    float w = g.is_object() ? Num(g, "width", width * 2) : width * 2;
    auto b = blend_;
    blend_ = gfx::Blend::Additive;
    Begin();
    // Adding w on both sides makes the halo reach w beyond the line's edge. A line of width 4 with
    // the default glow of 8 is laid 20 wide, or 10 from its centre.
    Segments(pts, width + w * 2, c, c.WithAlpha(0), closed);
    End();
    blend_ = b;
  }

  // Text is kept as a label and laid out by the canvas at draw time instead of being turned into
  // triangles. An unknown align or valign string falls back to centre or middle without an error.
  void Text(const Json& l) {
    VectorSprite::Label lab;
    lab.text = Str(l, "text", "");
    lab.pos = Vec(l, "pos", {0, 0});
    lab.style.size = Num(l, "size", 24);
    lab.style.color = ColorOf(l, "color", Color::White());
    lab.style.bold = l.value("bold", true);
    std::string a = Str(l, "align", "center");
    lab.style.halign = a == "left" ? gfx::HAlign::Left : a == "right" ? gfx::HAlign::Right : gfx::HAlign::Center;
    std::string v = Str(l, "valign", "middle");
    lab.style.valign = v == "top" ? gfx::VAlign::Top : v == "bottom" ? gfx::VAlign::Bottom : gfx::VAlign::Middle;
    if (l.contains("outline")) {
      lab.style.outline = ColorOf(l, "outline", Color::Black());
      lab.style.outlineWidth = Num(l, "outlineWidth", 2);
    }
    VectorSprite::Item it;
    it.isLabel = true;
    // The index has to be taken before the push, while the size still equals the new label's
    // position.
    it.first = static_cast<uint32_t>(out_.labels.size());
    out_.labels.push_back(std::move(lab));
    out_.items.push_back(it);
  }

  // Copies the other sprite's geometry, scaled into the rect, so this sprite keeps no pointer to
  // it after parsing.
  void SubSprite(const Json& l) {
    std::string name = Str(l, "name", "");
    const VectorSprite* s = resolve_ ? resolve_(name) : nullptr;
    if (!s) return Err("name", "sprite \"" + name + "\" not found or broken");
    Rect r = l.contains("rect") ? RectOf(l, "rect") : Rect{0, 0, out_.size.x, out_.size.y};
    // Proportions are kept by default here, whereas SpriteDrawOptions stretches by default.
    Rect fit = s->Fit(r, l.value("preserveAspect", true));
    float sx = fit.w / s->size.x, sy = fit.h / s->size.y;
    auto map = [&](Vector2 p) { return Vector2{fit.x + p.x * sx, fit.y + p.y * sy}; };
    for (auto& item : s->items) {
      if (item.isLabel) {
        VectorSprite::Label lab = s->labels[item.first];
        lab.pos = map(lab.pos);
        // Text has one size, so the smaller scale is used to keep it within the fitted rect when
        // the two axes differ.
        lab.style.size *= std::min(sx, sy);
        lab.style.outlineWidth *= std::min(sx, sy);
        lab.style.color = Op(lab.style.color);
        VectorSprite::Item li;
        li.isLabel = true;
        li.first = static_cast<uint32_t>(out_.labels.size());
        out_.labels.push_back(std::move(lab));
        out_.items.push_back(li);
        continue;
      }
      // The inlined sprite's own blends win over this layer's "blend"; the layer contributes
      // opacity only.
      blend_ = item.blend;
      Begin();
      for (uint32_t i = 0; i < item.count; ++i) {
        const gfx::Vertex& v = s->vertices[item.first + i];
        out_.vertices.push_back({map(v.pos), Op(v.color)});
      }
      End();
    }
  }

  // Has the figure drawn onto a recording canvas, then cuts the recorded triangles to the rect and
  // stores them like other geometry. The pose is therefore fixed at load.
  void Figure(const Json& l) {
    if (!figures_) return Err("shape", "a figure layer needs the skeleton library");
    Rect r = l.contains("rect") ? RectOf(l, "rect") : Rect{0, 0, out_.size.x, out_.size.y};
    gfx::RecordingCanvas rec;
    std::string problem;
    if (!figures_(l, r, rec, problem)) return Err("", problem);
    // Cut to the rect: a close-up's shoulders and hair stop at its edge.
    ClipPolygon clip;
    clip.Add({r.x, r.y});
    clip.Add({r.x + r.w, r.y});
    clip.Add({r.x + r.w, r.y + r.h});
    clip.Add({r.x, r.y + r.h});
    for (const auto& batch : rec.batches) {
      blend_ = batch.blend;
      Begin();
      for (uint32_t i = 0; i + 2 < batch.count; i += 3) {
        gfx::Vertex tri[3], poly[32], tmp[32];
        for (uint32_t k = 0; k < 3; ++k) tri[k] = rec.vertices[batch.first + i + k];
        int n = ClipConvex(tri, 3, clip, poly, tmp);
        // A clipped triangle is convex, so a fan from its first corner covers it. Fewer than three
        // corners means nothing is left, and the loop emits nothing.
        for (int k = 1; k + 1 < n; ++k) Tri(poly[0].pos, poly[k].pos, poly[k + 1].pos, Op(poly[0].color),
                                            Op(poly[k].color), Op(poly[k + 1].color));
      }
      End();
    }
  }

  const std::string& file_;
  const SpriteResolver& resolve_;
  const FigureBaker& figures_;
  VectorSprite& out_;
  AssetErrors& errors_;
  std::string at_;
  gfx::Blend blend_ = gfx::Blend::Alpha;
  float opacity_ = 1;
  uint32_t first_ = 0;
};

// Sutherland-Hodgman against one convex polygon; output is a convex polygon.
int ClipConvex(const Vertex* in, int n, const ClipPolygon& clip, Vertex* out, Vertex* tmp) {
  float area = 0;
  for (int i = 0; i < clip.count; ++i) {
    Vector2 a = clip.pts[i], b = clip.pts[(i + 1) % clip.count];
    area += a.x * b.y - b.x * a.y;
  }
  // Flips the side tests for clockwise polygons, so a clip region may be given in either winding.
  const float s = area >= 0 ? 1.f : -1.f;
  const Vertex* src = in;
  int count = n;
  Vertex* bufs[2] = {out, tmp};
  // Passes alternate between the two buffers so that none overwrites what it is reading. The input
  // must therefore not overlap out or tmp. Starting with tmp means four edges finish in out
  // without a copy.
  int which = 1;
  // Each pass cuts by one edge and feeds the next; once no vertex survives the result is 0. A clip
  // polygon without points runs no passes and returns the input unchanged.
  for (int e = 0; e < clip.count && count > 0; ++e) {
    Vector2 a = clip.pts[e], b = clip.pts[(e + 1) % clip.count];
    Vertex* dst = bufs[which];
    int m = 0;
    for (int i = 0; i < count; ++i) {
      const Vertex& p = src[i];
      const Vertex& q = src[(i + 1) % count];
      float dp = Cross(a, b, p.pos) * s, dq = Cross(a, b, q.pos) * s;
      if (dp >= 0) dst[m++] = p;
      if ((dp >= 0) != (dq >= 0)) {
        // The ends lie on different sides, so the divisor is not zero. With dp 3 and dq -1 the
        // edge is crossed at t 0.75, where the colour is blended too so that gradients stay
        // continuous along the cut.
        float t = dp / (dp - dq);
        dst[m++] = {Vector2::Lerp(p.pos, q.pos, t), Color::Lerp(p.color, q.color, t)};
      }
      // One step adds up to two vertices, so stopping at 30 keeps within the callers' 32-element
      // buffers. A triangle cut by a convex polygon of 12 edges has at most 15 corners.
      if (m >= 30) break;
    }
    src = dst;
    count = m;
    which ^= 1;
  }
  // An odd number of passes, or none, leaves the result outside out.
  if (src != out)
    for (int i = 0; i < count; ++i) out[i] = src[i];
  return count;
}

// Keeps its capacity between draws, which is what spares Draw repeated allocations. Being per
// thread, it needs no lock, but a canvas must not call back into Draw while it is still reading
// the triangles.
thread_local std::vector<Vertex> t_scratch;

}  // namespace

Color Grayscale(Color c) {
  // The weights add up to 1, so white stays white; pure red becomes 0.299.
  float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {l, l, l, c.a};
}

// Uses the smaller scale and centres the rest: a 100 by 50 picture in a 200 by 200 target is
// scaled by 2 and sits 50 units up. Without preserveAspect, or with a size that is not positive,
// the whole target is used.
Rect VectorSprite::Fit(Rect target, bool preserveAspect) const {
  if (!preserveAspect || size.x <= 0 || size.y <= 0) return target;
  float s = std::min(target.w / size.x, target.h / size.y);
  float w = size.x * s, h = size.y * s;
  return {target.x + (target.w - w) * 0.5f, target.y + (target.h - h) * 0.5f, w, h};
}

void VectorSprite::Draw(gfx::Canvas& canvas, Rect target, const SpriteDrawOptions& opt) const {
  if (size.x <= 0 || size.y <= 0) return;
  Rect fit = Fit(target, opt.preserveAspect);
  const float sx = fit.w / size.x, sy = fit.h / size.y;
  auto map = [&](Vector2 p) { return Vector2{fit.x + p.x * sx, fit.y + p.y * sy}; };
  auto paint = [&](Color c) {
    // Grey comes before the tint, so a tint can still colour a greyscale picture.
    if (opt.grayscale) c = Grayscale(c);
    return c * opt.tint;
  };
  const gfx::Blend before = canvas.blend();
  auto& buf = t_scratch;
  for (const Item& it : items) {
    if (it.isLabel) {
      if (opt.clipCount > 0) continue;  // text is not cut by fills
      const Label& l = labels[it.first];
      gfx::TextStyle st = l.style;
      float k = std::min(sx, sy);
      st.size *= k;
      st.outlineWidth *= k;
      st.color = paint(st.color);
      st.outline = paint(st.outline);
      // Labels use alpha blending whatever their layer asked for.
      canvas.SetBlend(gfx::Blend::Alpha);
      canvas.Text(l.text, map(l.pos), st);
      continue;
    }
    buf.clear();
    for (uint32_t i = 0; i < it.count; i += 3) {
      Vertex tri[3];
      for (int k = 0; k < 3; ++k) {
        const Vertex& v = vertices[it.first + i + k];
        // Mapping comes before clipping because the clip polygons are given in target units.
        tri[k] = {map(v.pos), paint(v.color)};
      }
      if (opt.clipCount <= 0) {
        buf.insert(buf.end(), tri, tri + 3);
        continue;
      }
      // The triangle is cut by each polygon separately and the pieces are added up, which gives
      // the union of the regions. Where two polygons overlap, the shared part is drawn twice,
      // which shows with translucent or additive colours.
      for (int c = 0; c < opt.clipCount; ++c) {
        Vertex poly[32], tmp[32];
        int n = ClipConvex(tri, 3, opt.clips[c], poly, tmp);
        for (int k = 1; k + 1 < n; ++k) {
          buf.push_back(poly[0]);
          buf.push_back(poly[k]);
          buf.push_back(poly[k + 1]);
        }
      }
    }
    canvas.SetBlend(it.blend);
    if (!buf.empty()) canvas.Triangles(buf);
  }
  // Restores the caller's blend, which the items above have changed.
  canvas.SetBlend(before);
}

bool ParseSprite(const Json& j, const std::string& file, const SpriteResolver& resolve, VectorSprite& out,
                 AssetErrors& errors, const FigureBaker& figures) {
  // The list may already hold problems from other sprites, so success is judged by whether it grew
  // during this call.
  size_t before = errors.size();
  // Clears the old picture first. After a failure out may hold a partly built sprite, so callers
  // should go by the return value.
  out = VectorSprite{};
  if (!j.is_object()) {
    errors.Add(file, "", "expected a sprite object with \"size\" and \"layers\"");
    return false;
  }
  // Unknown fields are reported without stopping, so the layers still get checked; "comment" is
  // allowed for notes.
  for (auto& [k, v] : j.items())
    if (k != "size" && k != "layers" && k != "comment") errors.Add(file, k, "unknown field");
  auto sz = j.find("size");
  if (sz == j.end() || !sz->is_array() || sz->size() != 2 || !(*sz)[0].is_number() || !(*sz)[1].is_number() ||
      (*sz)[0].get<float>() <= 0 || (*sz)[1].get<float>() <= 0) {
    errors.Add(file, "size", "expected [width, height] above zero");
    return false;
  }
  // Has to be set before the layers run, since sprite and figure layers without a rect fill the
  // whole view box.
  out.size = {(*sz)[0].get<float>(), (*sz)[1].get<float>()};
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array()) {
    errors.Add(file, "layers", "expected a list of layers");
    return false;
  }
  Builder b(file, resolve, figures, out, errors);
  for (size_t i = 0; i < layers->size(); ++i) b.Layer((*layers)[i], "layers[" + std::to_string(i) + "]");
  return errors.size() == before;
}

}  // namespace ink::sprites
