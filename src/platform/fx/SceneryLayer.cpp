/*
 * Turns a layer's picture into one triangle mesh and draws it each frame, shifted with the camera
 * and repeated sideways where a period is set. Awake calls Rebuild, which lets the subclass fill
 * mesh_ through Build, moves opaque triangles to the front and measures the bounds. Draw relies on
 * those results, opaqueVertices_ and bounds_, so a change to mesh_ has to go through Rebuild or
 * they no longer match. After the mesh, Draw calls DrawDynamic for the parts that change per
 * frame.
 */
#include "platform/fx/SceneryLayer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/Engine.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

void MeshBuilder::Tri(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc) {
  v.push_back({a, ca});
  v.push_back({b, cb});
  v.push_back({c, cc});
}

void MeshBuilder::Rect(float x, float y, float w, float h, Color bottom, Color top) {
  Vector2 p00{x, y}, p10{x + w, y}, p11{x + w, y + h}, p01{x, y + h};
  Tri(p00, p10, p11, bottom, bottom, top);
  Tri(p00, p11, p01, bottom, top, top);
}

void MeshBuilder::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color col) {
  Tri(a, b, c, col);
  Tri(a, c, d, col);
}

// A fan of triangles around the centre. Without fade the edge argument is ignored and the disc has
// one colour; with fade it blends from col in the middle to edge at the rim.
void MeshBuilder::Circle(Vector2 center, float r, Color col, int segments, Color edge, bool fade) {
  Color e = fade ? edge : col;
  Vector2 prev{center.x + r, center.y};
  for (int i = 1; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vector2 cur{center.x + r * std::cos(a), center.y + r * std::sin(a)};
    Tri(center, prev, cur, col, e, e);
    prev = cur;
  }
}

void MeshBuilder::Ellipse(Vector2 center, float rx, float ry, Color col, int segments) {
  Vector2 prev{center.x + rx, center.y};
  for (int i = 1; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vector2 cur{center.x + rx * std::cos(a), center.y + ry * std::sin(a)};
    Tri(center, prev, cur, col);
    prev = cur;
  }
}

void MeshBuilder::ConvexFan(const Vector2* pts, int n, Color col) {
  for (int i = 1; i + 1 < n; ++i) Tri(pts[0], pts[i], pts[i + 1], col);
}

void MeshBuilder::Line(Vector2 a, Vector2 b, float width, Color col) {
  Vector2 d = b - a;
  float len = d.Magnitude();
  // Two equal points have no direction, and dividing by their distance would put invalid
  // coordinates into the mesh and its bounds.
  if (len <= 1e-6f) return;
  Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
  Quad(a + n, b + n, b - n, a - n, col);
}

void SceneryLayer::Rebuild() {
  mesh_.clear();
  MeshBuilder mb{mesh_};
  Build(mb);
  // Drops an incomplete last triangle, because HoistOpaque reads vertices in threes and would run
  // past the end.
  mesh_.resize(mesh_.size() - mesh_.size() % 3);
  HoistOpaque();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const gfx::Vertex& v : mesh_) {
    x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
    x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
  }
  bounds_ = mesh_.empty() ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

// Opaque triangles go first, drawn without blending, where that changes
// nothing: one moves ahead of the triangles before it only if it overlaps
// none of those that stay behind (its bounding box against theirs), so every
// overlap keeps its order and the picture stays the same.
void SceneryLayer::HoistOpaque() {
  struct Box { float x0, y0, x1, y1; };
  auto box = [&](size_t i) {
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (size_t k = i; k < i + 3; ++k) {
      b.x0 = std::min(b.x0, mesh_[k].pos.x), b.y0 = std::min(b.y0, mesh_[k].pos.y);
      b.x1 = std::max(b.x1, mesh_[k].pos.x), b.y1 = std::max(b.y1, mesh_[k].pos.y);
    }
    return b;
  };
  constexpr float kTouch = 1e-3f;  // boxes that only share an edge do not overlap
  auto overlap = [](const Box& a, const Box& b) {
    return a.x0 < b.x1 - kTouch && b.x0 < a.x1 - kTouch && a.y0 < b.y1 - kTouch && b.y0 < a.y1 - kTouch;
  };
  constexpr size_t kMaxStaying = 4096;  // beyond that (a huge layer) the rest just keeps its order
  std::vector<gfx::Vertex> front, back;
  std::vector<Box> staying;
  front.reserve(mesh_.size());
  for (size_t i = 0; i < mesh_.size(); i += 3) {
    const bool opaque = mesh_[i].color.a >= 1 && mesh_[i + 1].color.a >= 1 && mesh_[i + 2].color.a >= 1;
    const Box b = box(i);
    // For a translucent A, an opaque B over A and an opaque C away from both, C is hoisted while B
    // stays: the order becomes C, A, B and opaqueVertices_ is 3. B is then drawn with blending,
    // which costs speed but not correctness. The size limit bounds the pairwise tests.
    bool hoist = opaque && staying.size() <= kMaxStaying;
    for (size_t k = 0; hoist && k < staying.size(); ++k) hoist = !overlap(b, staying[k]);
    auto& to = hoist ? front : back;
    to.insert(to.end(), mesh_.begin() + static_cast<std::ptrdiff_t>(i), mesh_.begin() + static_cast<std::ptrdiff_t>(i + 3));
    if (!hoist) staying.push_back(b);
  }
  opaqueVertices_ = front.size();
  front.insert(front.end(), back.begin(), back.end());
  mesh_ = std::move(front);
}

// Only stores the values. Draw reads follow, period and textureOffset each frame, but whatever
// Build takes from the fields stays in the mesh until the next Rebuild.
void SceneryLayer::Reflect(FieldVisitor& v) {
  v("sortingOrder", sortingOrder);
  v("follow", follow);
  v("followY", followY);
  v("period", period);
  v("textureOffset", textureOffset);
  v("seed", seed);
}

void SceneryLayer::TileRange(float xMin, float xMax, int& first, int& last, float& off) const {
  off = -std::fmod(textureOffset.x, 1.0f) * period;
  first = static_cast<int>(std::floor((xMin - off) / period)) - 1;
  last = static_cast<int>(std::floor((xMax - off) / period)) + 1;
  last = std::min(last, first + 64);
}

void SceneryLayer::Draw(gfx::Canvas& canvas) {
  const gfx::CameraState& cam = engine().Service<gfx::RenderSystem>().camera();
  // Moving the layer along with the camera by the full amount makes it look still; a smaller
  // fraction lets it slide past more slowly than the world.
  Affine2D shift = Affine2D::TRS({cam.position.x * follow, cam.position.y * followY, 0}, 0, {1, 1, 1});
  Affine2D m = shift * transform()->LocalToWorld();
  canvas.PushTransform(m);
  // The view rectangle, a little enlarged for camera shake, in layer coordinates.
  float hh = cam.orthographicSize * 1.15f, hw = hh * (16.0f / 9.0f);
  Affine2D inv = m.Inverse();
  float xMin = 1e30f, xMax = -1e30f, yMin = 1e30f, yMax = -1e30f;
  // The two low bits of i pick the corner. All four are needed because a rotated layer turns the
  // view into a tilted rectangle, whose extent is taken here.
  for (int i = 0; i < 4; ++i) {
    Vector3 p = inv.Apply({cam.position.x + (i & 1 ? hw : -hw), cam.position.y + (i & 2 ? hh : -hh), 0});
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  }
  // The opaque run replaces what is under it; the rest blends, in the same order.
  auto drawMesh = [&] {
    const std::span<const gfx::Vertex> all(mesh_);
    if (opaqueVertices_ > 0) {
      const gfx::Blend before = canvas.blend();
      canvas.SetBlend(gfx::Blend::Opaque);
      canvas.Triangles(all.first(opaqueVertices_));
      canvas.SetBlend(before);
    }
    if (opaqueVertices_ < mesh_.size()) canvas.Triangles(all.subspan(opaqueVertices_));
  };
  // The vertical offset moves the single row and does not wrap, so a large textureOffset.y can
  // carry the mesh out of view.
  const float ty = period > 0 ? -textureOffset.y * period : 0;
  const bool rowInView = bounds_.y + ty <= yMax && bounds_.y + bounds_.h + ty >= yMin;
  if (!mesh_.empty() && rowInView) {
    if (period > 0) {
      int first, last;
      float off;
      TileRange(xMin, xMax, first, last, off);
      for (int k = first; k <= last; ++k) {
        const float tx = off + static_cast<float>(k) * period;
        if (bounds_.x + tx > xMax || bounds_.x + bounds_.w + tx < xMin) continue;  // this repeat is out of view
        canvas.PushTransform(Affine2D::TRS({tx, ty, 0}, 0, {1, 1, 1}));
        drawMesh();
        canvas.PopTransform();
      }
    } else if (bounds_.x <= xMax && bounds_.x + bounds_.w >= xMin) {
      drawMesh();
    }
  }
  // Runs even when the mesh is empty or out of view, which layers without a Build depend on. The
  // layer transform is still pushed, but no tile transform, so repeated extras must add their tile
  // offset themselves.
  DrawDynamic(canvas, xMin, xMax, yMin, yMax, static_cast<float>(engine().time().time));
  canvas.PopTransform();
}

}  // namespace ink::fx
