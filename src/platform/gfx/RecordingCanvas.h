#pragma once
// A canvas that keeps what is drawn on it as triangles in its own units (the
// current transform and alpha applied), in batches by blend mode, instead of
// showing it: pictures baked once from drawing code (a posed stick figure
// becomes a sprite). Text and clips are dropped.
#include <cstdint>
#include <vector>

#include "platform/gfx/Canvas.h"

namespace ink::gfx {

class RecordingCanvas : public NullCanvas {
 public:
  struct Batch {
    Blend blend = Blend::Alpha;
    uint32_t first = 0, count = 0;  // vertex range
  };
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;

  void Triangles(std::span<const Vertex> v) override;
  // Bounds of everything recorded; an empty rect when nothing was.
  Rect Bounds() const;
};

}  // namespace ink::gfx
