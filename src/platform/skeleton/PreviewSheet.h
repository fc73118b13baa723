#pragma once
// Contact sheet of a skin: every animation of its skeleton as a row of a few
// labelled frames (the frame at a "Hit" event is marked), drawn on any canvas;
// the app writes them to PNG (--preview-animations).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gfx/Canvas.h"
#include "platform/skeleton/SkeletonLibrary.h"

namespace ink::skel {

struct SheetLayout {
  int framesPerAnimation = 5;
  int animationsPerRow = 3;
  float cellWidth = 96, cellHeight = 118;  // pixels
  float pixelsPerUnit = 42;
  float labelHeight = 20, margin = 12, titleHeight = 34;
  std::vector<std::string> only;  // empty: every animation
};

// Pixel size the sheet needs.
Vector2 SheetSize(const SkeletonData& data, const SheetLayout& layout);
// Draws the sheet with the canvas' transform at pixel origin top-left.
void DrawSheet(gfx::Canvas& canvas, const SkeletonData& data, std::shared_ptr<const SkinData> skin,
               const SheetLayout& layout);

// Every skin of the library side by side in the idle pose, and the pixel size
// that needs: the silhouettes must differ at a glance.
Vector2 LineupSize(size_t skins);
void DrawLineup(gfx::Canvas& canvas, SkeletonLibrary& lib, const SkeletonData& data);

}  // namespace ink::skel
