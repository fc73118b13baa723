#pragma once
// Base of the arena scenery drawables. A layer builds its picture once, as a
// triangle mesh in its own coordinates, and draws it every frame, repeated
// sideways every `period` units when that is set. Depth comes from `follow`:
// a layer follows that fraction of the camera's movement, so 1 stays fixed on
// screen (the sky) and 0 stays put in the world (the ground strip).
//
// Parallax and ScrollTexture move the pattern through `textureOffset`, in
// periods (1 = one whole repeat), like a scrolled texture.
#include <vector>

#include "platform/gfx/Drawable.h"

namespace ink::fx {

// Appends triangles with per-vertex colours.
struct MeshBuilder {
  std::vector<gfx::Vertex>& v;
  void Tri(Vector2 a, Vector2 b, Vector2 c, Color ca, Color cb, Color cc);
  void Tri(Vector2 a, Vector2 b, Vector2 c, Color col) { Tri(a, b, c, col, col, col); }
  // Rectangle with a vertical gradient (bottom colour, top colour).
  void Rect(float x, float y, float w, float h, Color bottom, Color top);
  void Rect(float x, float y, float w, float h, Color c) { Rect(x, y, w, h, c, c); }
  void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color col);  // convex, in order
  void Circle(Vector2 center, float r, Color col, int segments = 20, Color edge = Color::Clear(), bool fade = false);
  void Ellipse(Vector2 center, float rx, float ry, Color col, int segments = 20);
  void ConvexFan(const Vector2* pts, int n, Color col);
  void Line(Vector2 a, Vector2 b, float width, Color col);
};

class SceneryLayer : public gfx::Drawable {
 public:
  float follow = 0;
  float followY = 0;
  float period = 0;  // sideways repeat in layer units; 0: drawn once
  Vector2 textureOffset{0, 0};
  uint32_t seed = 1;

  void Awake() override { Rebuild(); }
  void Rebuild();
  void Draw(gfx::Canvas& canvas) override;
  void Reflect(FieldVisitor& v) override;
  size_t meshVertices() const { return mesh_.size(); }

 protected:
  // The static picture of one period, x in [0, period) (or anywhere when not repeating).
  virtual void Build(MeshBuilder&) {}
  // Per-frame extras in layer coordinates; the view covers [xMin, xMax] x [yMin, yMax].
  virtual void DrawDynamic(gfx::Canvas&, float /*xMin*/, float /*xMax*/, float /*yMin*/, float /*yMax*/,
                           float /*t*/) {}
  // Tiles covering [xMin, xMax]: tile k starts at off + k * period.
  void TileRange(float xMin, float xMax, int& first, int& last, float& off) const;
  std::vector<gfx::Vertex> mesh_;

 private:
  void HoistOpaque();
  // Found when the mesh is built: the leading run of fully opaque triangles
  // (drawn without blending) and the mesh's bounds (tiles out of view are skipped).
  size_t opaqueVertices_ = 0;
  Rect bounds_{};
};

}  // namespace ink::fx
