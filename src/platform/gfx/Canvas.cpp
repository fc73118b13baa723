/*
 * Turns lines, polygons, circles and rectangles into coloured triangles. Each shape clears a
 * scratch buffer shared by the whole thread, fills it and passes it to Triangles. A shape that
 * draws another one must therefore submit its own triangles first, since the inner call overwrites
 * the buffer. Curves take their segment count from their size under the current transform.
 * NullCanvas's transform stack is kept here as well.
 */
#include "platform/gfx/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ink::gfx {
namespace {
// Scratch buffer reused across calls so shapes do not allocate per frame.
thread_local std::vector<Vertex> t_tris;

void PushTri(std::vector<Vertex>& v, Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc) {
  v.push_back({a, ca});
  v.push_back({b, cb});
  v.push_back({c, cc});
}

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Works for either winding: the point is outside only if it lies left of one edge and right of
// another. A point on an edge counts as inside.
bool PointInTri(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  float d1 = Cross(p, a, b), d2 = Cross(p, b, c), d3 = Cross(p, c, a);
  bool neg = (d1 < 0) || (d2 < 0) || (d3 < 0), pos = (d1 > 0) || (d2 > 0) || (d3 > 0);
  return !(neg && pos);
}
// Corner arcs of a rounded rect, counter-clockwise from the top-right corner.
void RoundedOutline(Rect r, float radius, int seg, std::vector<Vector2>& pts) {
  pts.clear();
  struct Corner { float cx, cy, a0; } corners[] = {
      {r.x + r.w - radius, r.y + r.h - radius, 0}, {r.x + radius, r.y + r.h - radius, 90},
      {r.x + radius, r.y + radius, 180}, {r.x + r.w - radius, r.y + radius, 270}};
  // Each arc includes both its ends, giving 4 * (seg + 1) points. The straight sides need no
  // points of their own: they are the gaps between one arc's last point and the next arc's first.
  for (auto& k : corners)
    for (int i = 0; i <= seg; ++i) {
      float a = (k.a0 + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) * kDeg2Rad;
      pts.push_back({k.cx + radius * std::cos(a), k.cy + radius * std::sin(a)});
    }
}
}  // namespace

int Canvas::SegmentsFor(float radius) const {
  Affine2D m = transform();
  // The square root of the determinant is the mean scale, which also copes with rotation,
  // mirroring and uneven scaling. A radius of 10 at scale 2 is 20 pixels and gets 20 segments.
  float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  float px = radius * scale;
  return std::clamp(static_cast<int>(px * 0.6f) + 8, 8, 96);
}

void Canvas::Line(Vector2 a, Vector2 b, float width, Color c, bool roundCaps) {
  TaperedLine(a, b, width, width, c, c, roundCaps);
}

void Canvas::TaperedLine(Vector2 a, Vector2 b, float wa, float wb, Color ca, Color cb, bool roundCaps) {
  Vector2 d = b - a;
  float len = d.Magnitude();
  auto& v = t_tris;
  v.clear();
  // A line without length has no direction to build a normal from. Its body is skipped, but round
  // caps still draw it as a dot.
  if (len > 1e-6f) {
    Vector2 n{-d.y / len, d.x / len};
    Vector2 a0 = a + n * (wa * 0.5f), a1 = a - n * (wa * 0.5f);
    Vector2 b0 = b + n * (wb * 0.5f), b1 = b - n * (wb * 0.5f);
    PushTri(v, a0, b0, b1, ca, cb, cb);
    PushTri(v, a0, b1, a1, ca, cb, ca);
  }
  Triangles(v);
  // The caps must come after Triangles because FillCircle clears the same buffer.
  if (roundCaps) {
    FillCircle(a, wa * 0.5f, ca);
    FillCircle(b, wb * 0.5f, cb);
  }
}

void Canvas::Polyline(std::span<const Vector2> pts, float width, Color c, bool closed) {
  if (pts.size() < 2) return;
  // Round caps fill the wedge that would otherwise be open on the outside of each bend.
  for (size_t i = 0; i + 1 < pts.size(); ++i) Line(pts[i], pts[i + 1], width, c, true);
  // With only two points the closing line would repeat the first one.
  if (closed && pts.size() > 2) Line(pts.back(), pts.front(), width, c, true);
}

void Canvas::FillPolygon(std::span<const Vector2> pts, Color c) {
  const size_t n = pts.size();
  if (n < 3) return;
  // Ear clipping: handles concave simple polygons of either winding.
  thread_local std::vector<int> idx;
  idx.resize(n);
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    idx[i] = static_cast<int>(i);
    const Vector2 &p = pts[i], &q = pts[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  // The sign of the shoelace sum gives the winding. Multiplying by it makes convex corners
  // positive whichever way the points run.
  const float sign = area >= 0 ? 1.f : -1.f;
  auto& v = t_tris;
  v.clear();
  int guard = static_cast<int>(n * n) + 8;
  // Each pass cuts off one corner whose triangle holds no other point, then starts again on the
  // smaller outline. Five points lose two corners here, and the last three are drawn after the
  // loop.
  while (idx.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      int ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
      Vector2 a = pts[ip], b = pts[ic], cc = pts[in];
      if (Cross(a, b, cc) * sign <= 0) continue;  // reflex corner
      bool inside = false;
      for (int k : idx) {
        if (k == ip || k == ic || k == in) continue;
        if (PointInTri(pts[k], a, b, cc)) { inside = true; break; }
      }
      if (inside) continue;
      PushTri(v, a, b, cc, c, c, c);
      // Only the index goes, so the corner's two neighbours become adjacent and pts stays
      // untouched.
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate input: fan the rest
  }
  // Normally three indices remain and this adds one triangle. If no corner could be cut, it fans
  // out what is left.
  for (size_t i = 1; i + 1 < idx.size(); ++i) PushTri(v, pts[idx[0]], pts[idx[i]], pts[idx[i + 1]], c, c, c);
  Triangles(v);
}

void Canvas::FillCircle(Vector2 center, float radius, Color c, int segments) {
  FillRadialGradient(center, radius, c, c, segments);
}

void Canvas::FillRadialGradient(Vector2 center, float radius, Color inner, Color outer, int segments) {
  if (radius <= 0) return;
  int n = segments > 0 ? segments : SegmentsFor(radius);
  auto& v = t_tris;
  v.clear();
  Vector2 prev{center.x + radius, center.y};
  for (int i = 1; i <= n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    Vector2 cur{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
    PushTri(v, center, prev, cur, inner, outer, outer);
    prev = cur;
  }
  Triangles(v);
}

void Canvas::StrokeCircle(Vector2 center, float radius, float width, Color c, int segments) {
  int n = segments > 0 ? segments : SegmentsFor(radius);
  auto& v = t_tris;
  v.clear();
  // The stroke straddles the radius: radius 20 with width 4 covers 18 to 22.
  float r0 = radius - width * 0.5f, r1 = radius + width * 0.5f;
  for (int i = 0; i < n; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(n);
    Vector2 p0{std::cos(a0), std::sin(a0)}, p1{std::cos(a1), std::sin(a1)};
    PushTri(v, center + p0 * r0, center + p0 * r1, center + p1 * r1, c, c, c);
    PushTri(v, center + p0 * r0, center + p1 * r1, center + p1 * r0, c, c, c);
  }
  Triangles(v);
}

void Canvas::FillRect(Rect r, Color c) { FillRectGradient(r, c, c, true); }

void Canvas::FillRectGradient(Rect r, Color from, Color to, bool vertical) {
  auto& v = t_tris;
  v.clear();
  Vector2 p00{r.x, r.y}, p10{r.x + r.w, r.y}, p11{r.x + r.w, r.y + r.h}, p01{r.x, r.y + r.h};
  // Vertical runs from the r.y edge to the r.y + r.h edge, otherwise from left to right. The
  // corner shared by both triangles has the same colour in each, so no seam shows.
  Color c00 = from, c10 = vertical ? from : to, c11 = to, c01 = vertical ? to : from;
  PushTri(v, p00, p10, p11, c00, c10, c11);
  PushTri(v, p00, p11, p01, c00, c11, c01);
  Triangles(v);
}

void Canvas::FillRoundedRectGradient(Rect r, float radius, Color from, Color to) {
  // A radius above half the shorter side would make the corner arcs overlap. A 40 by 10 rect
  // allows at most 5.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (radius <= 0.01f) {
    FillRectGradient(r, from, to, true);
    return;
  }
  // Outline points, then a fan from the centre with colours by height.
  thread_local std::vector<Vector2> pts;
  // Each corner is a quarter circle, so it takes a quarter of a full circle's segments, but at
  // least three.
  RoundedOutline(r, radius, std::max(3, SegmentsFor(radius) / 4), pts);
  auto colorAt = [&](Vector2 p) { return Color::Lerp(from, to, r.h > 0 ? (p.y - r.y) / r.h : 0); };
  Vector2 c = r.Center();
  Color cc = colorAt(c);
  auto& v = t_tris;
  v.clear();
  for (size_t i = 0; i < pts.size(); ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
    // Colours are set only at the centre and the outline. Height maps linearly to colour, so
    // interpolation inside each triangle keeps the gradient even.
    PushTri(v, c, a, b, cc, colorAt(a), colorAt(b));
  }
  Triangles(v);
}

void Canvas::FillRoundedRect(Rect r, float radius, Color c) { FillRoundedRectGradient(r, radius, c, c); }

void Canvas::StrokeRoundedRect(Rect r, float radius, float width, Color c) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  thread_local std::vector<Vector2> pts;
  RoundedOutline(r, radius, std::max(3, SegmentsFor(radius) / 4), pts);
  // Quads between an inner and outer offset of the outline (no per-segment caps).
  auto& v = t_tris;  // reused: no allocation per outlined panel and frame
  v.clear();
  Vector2 center = r.Center();
  // Each outline edge becomes a quad of two triangles, and the modulo joins the last point to the
  // first.
  for (size_t i = 0; i < pts.size(); ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
    Vector2 na = (a - center).Normalized(), nb = (b - center).Normalized();
    // Offset along the corner normal: exact on arcs, close enough on the straight edges.
    auto off = [&](Vector2 p, Vector2 n, float d) { return p + n * d; };
    float h = width * 0.5f;
    PushTri(v, off(a, na, -h), off(a, na, h), off(b, nb, h), c, c, c);
    PushTri(v, off(a, na, -h), off(b, nb, h), off(b, nb, -h), c, c, c);
  }
  Triangles(v);
}

void Canvas::FillPie(Vector2 center, float radius, float startDeg, float sweepDeg, Color c) {
  if (radius <= 0 || std::fabs(sweepDeg) < 1e-3f) return;
  // Takes the sweep's share of a full circle's segments: 96 for the circle gives 24 for 90
  // degrees. The sign is dropped only for this count, so a negative sweep still runs the other
  // way.
  int n = std::max(2, static_cast<int>(static_cast<float>(SegmentsFor(radius)) * std::fabs(sweepDeg) / 360.0f));
  auto& v = t_tris;
  v.clear();
  for (int i = 0; i < n; ++i) {
    float a0 = (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(n)) * kDeg2Rad;
    float a1 = (startDeg + sweepDeg * static_cast<float>(i + 1) / static_cast<float>(n)) * kDeg2Rad;
    PushTri(v, center, center + Vector2{std::cos(a0), std::sin(a0)} * radius,
            center + Vector2{std::cos(a1), std::sin(a1)} * radius, c, c, c);
  }
  Triangles(v);
}

void NullCanvas::PushTransform(const Affine2D& m) {
  // Saving the whole matrix lets PopTransform restore it exactly, with no inverse and no rounding
  // drift. The new transform is then applied inside the current one.
  stack_.push_back(current_);
  current_ = current_ * m;
}

void NullCanvas::PopTransform() {
  // A pop without a matching push leaves the transform as it is.
  if (stack_.empty()) return;
  current_ = stack_.back();
  stack_.pop_back();
}

}  // namespace ink::gfx
