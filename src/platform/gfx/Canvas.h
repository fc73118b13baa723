#pragma once
// The 2D drawing interface everything on screen goes through. Backends: SDL
// (platform/sdl) and a null canvas for headless runs.
//
// Coordinates pass through the current transform (PushTransform) to pixels, so
// the world pass draws in world units (y up) and the UI pass in 1280x720
// reference units. Text and glyphs always stay upright and unmirrored: the
// transform moves and scales them, never rotates or flips them.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace ink::gfx {

// Opaque: for geometry whose every vertex is fully opaque; it replaces what is
// under it without reading it back (the same picture as Alpha, at less cost).
// Under a canvas alpha below 1 it blends as Alpha.
enum class Blend : uint8_t { Alpha, Additive, Opaque };
enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct Vertex {
  Vector2 pos;
  Color color;
};

struct TextStyle {
  float size = 24;           // height in current units
  Color color = Color::White();
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool bold = false;
  Color outline = Color::Clear();  // alpha 0: no outline
  float outlineWidth = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Pixel size of the target and the letterboxed 16:9 viewport inside it.
  virtual Vector2 pixelSize() const = 0;
  virtual Rect viewport() const = 0;

  virtual void PushTransform(const Affine2D& m) = 0;  // multiplies onto the current one
  virtual void PopTransform() = 0;
  virtual void SetTransform(const Affine2D& m) = 0;   // replaces the current one
  virtual Affine2D transform() const = 0;
  virtual void PushClip(Rect r) = 0;                  // in current units; intersects
  virtual void PopClip() = 0;
  virtual void SetBlend(Blend b) = 0;
  virtual Blend blend() const = 0;
  virtual void SetAlpha(float a) = 0;                 // multiplies every colour's alpha
  virtual float alpha() const = 0;

  // Primitive: triangles (3 vertices each) with per-vertex colours.
  virtual void Triangles(std::span<const Vertex> vertices) = 0;
  virtual void Clear(Color c) = 0;

  // Text (UTF-8); MeasureText returns width and height in current units.
  virtual void Text(std::string_view utf8, Vector2 pos, const TextStyle& style) = 0;
  virtual Vector2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;

  // Shapes built on Triangles (Canvas.cpp); backends may override for speed.
  virtual void Line(Vector2 a, Vector2 b, float width, Color c, bool roundCaps = true);
  virtual void TaperedLine(Vector2 a, Vector2 b, float widthA, float widthB, Color ca, Color cb, bool roundCaps = true);
  virtual void Polyline(std::span<const Vector2> pts, float width, Color c, bool closed = false);
  virtual void FillPolygon(std::span<const Vector2> pts, Color c);  // simple polygon, any winding
  virtual void FillCircle(Vector2 center, float radius, Color c, int segments = 0);
  virtual void StrokeCircle(Vector2 center, float radius, float width, Color c, int segments = 0);
  virtual void FillRadialGradient(Vector2 center, float radius, Color inner, Color outer, int segments = 0);
  virtual void FillRect(Rect r, Color c);
  virtual void FillRectGradient(Rect r, Color from, Color to, bool vertical = true);  // vertical: from = min y
  virtual void FillRoundedRect(Rect r, float radius, Color c);
  virtual void FillRoundedRectGradient(Rect r, float radius, Color from, Color to);  // vertical
  virtual void StrokeRoundedRect(Rect r, float radius, float width, Color c);
  virtual void FillPie(Vector2 center, float radius, float startDeg, float sweepDeg, Color c);

  // Segments for a circle of this radius under the current transform.
  int SegmentsFor(float radius) const;
  // Whether two triangles sharing an edge leave no gap along it. A rasteriser
  // without exact fill rules (SDL's software one) can leave a hairline there,
  // and big flat areas then draw an underlay to hide it.
  virtual bool sharedEdgesSeamless() const { return true; }
};

// Draws nothing; keeps the transform stack so code paths match the real canvas.
class NullCanvas : public Canvas {
 public:
  Vector2 pixelSize() const override { return {1280, 720}; }
  Rect viewport() const override { return {0, 0, 1280, 720}; }
  void PushTransform(const Affine2D& m) override;
  void PopTransform() override;
  void SetTransform(const Affine2D& m) override { current_ = m; }
  Affine2D transform() const override { return current_; }
  void PushClip(Rect) override {}
  void PopClip() override {}
  void SetBlend(Blend b) override { blend_ = b; }
  Blend blend() const override { return blend_; }
  void SetAlpha(float a) override { alpha_ = a; }
  float alpha() const override { return alpha_; }
  void Triangles(std::span<const Vertex> v) override { triangles_ += v.size() / 3; }
  void Clear(Color) override {}
  void Text(std::string_view, Vector2, const TextStyle&) override {}
  Vector2 MeasureText(std::string_view s, const TextStyle& st) override {
    return {static_cast<float>(s.size()) * st.size * 0.55f, st.size};
  }
  size_t triangles() const { return triangles_; }

 private:
  Affine2D current_;
  std::vector<Affine2D> stack_;
  Blend blend_ = Blend::Alpha;
  float alpha_ = 1;
  size_t triangles_ = 0;
};

}  // namespace ink::gfx
