#pragma once
// A named vector picture from content/Sprites/<name>.json, tessellated once on
// load and drawn into any target rect through the Canvas.
//
// File format (units of the "size" view box, origin bottom-left, y up):
//   { "size": [128, 128],
//     "layers": [
//       { "shape": "roundrect", "rect": [x, y, w, h], "radius": 16,
//         "fill": "#RRGGBB[AA]" | { "linear": ["#from", "#to"], "angle": 90 },
//         "stroke": { "color": "#..", "width": 4 },
//         "glow": { "color": "#..", "width": 12, "steps": 4 },
//         "blend": "alpha" | "additive", "opacity": 1 },
//       ... ] }
// Shapes: rect, roundrect, circle (center, radius or [rx, ry]), polygon (points),
// line (from, to, width, color), polyline (points, width, color, closed),
// star (center, outer, inner, points, rotation), ring (center, radius, width,
// start, sweep, color), glow (center, radius, color: a soft additive halo),
// text (text, pos, size, color, align, valign, bold, outline, outlineWidth),
// sprite (name, rect: another sprite inlined into a rect) and figure (skin,
// animation, time, frame "full" or "bust", zoom, faceLeft, silhouette, aura,
// rect: a posed stick figure baked into the rect and cut to it).
// A linear fill's angle is the direction from "from" to "to": 90 = bottom to top.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/RecordingCanvas.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::sprites {

// A convex region in target-rect units; triangles are cut to it (filled images).
struct ClipPolygon {
  Vector2 pts[12];
  int count = 0;
  void Add(Vector2 p) { if (count < 12) pts[count++] = p; }
};

struct SpriteDrawOptions {
  Color tint = Color::White();
  bool grayscale = false;
  bool preserveAspect = false;
  // When set, only the parts inside any of these convex polygons are drawn.
  const ClipPolygon* clips = nullptr;
  int clipCount = 0;
};

class VectorSprite {
 public:
  struct Label {
    std::string text;
    Vector2 pos;
    gfx::TextStyle style;
  };
  struct Item {
    bool isLabel = false;
    gfx::Blend blend = gfx::Blend::Alpha;
    uint32_t first = 0, count = 0;  // vertex range, or the label index in first
  };

  Vector2 size{100, 100};
  std::vector<gfx::Vertex> vertices;  // triangles in view-box units
  std::vector<Label> labels;
  std::vector<Item> items;

  // Draws into target (current canvas units). Allocation-free after warm-up.
  void Draw(gfx::Canvas& canvas, Rect target, const SpriteDrawOptions& opt = {}) const;
  // The rect the picture occupies inside target (differs with preserveAspect).
  Rect Fit(Rect target, bool preserveAspect) const;
};

// Resolves "sprite" layers while parsing; returns nullptr when the name is unknown.
using SpriteResolver = std::function<const VectorSprite*(const std::string& name)>;

// Draws a "figure" layer into rect (view-box units) on the recording canvas;
// false with error set when it cannot.
using FigureBaker = std::function<bool(const Json& layer, Rect rect, gfx::RecordingCanvas& out, std::string& error)>;

// Parses one sprite file; problems are added to errors naming file and layer.
// Without a figure baker a "figure" layer is an error.
bool ParseSprite(const Json& j, const std::string& file, const SpriteResolver& resolve, VectorSprite& out,
                 AssetErrors& errors, const FigureBaker& figures = nullptr);

// Greyscale by luminance, alpha kept.
Color Grayscale(Color c);

}  // namespace ink::sprites
