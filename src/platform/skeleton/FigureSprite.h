#pragma once
// A stick figure baked into a picture: a skin of the fighter skeleton posed at
// one moment of an animation (the scarves and hair settled by stepping up to
// it), drawn into a rect and kept as triangles. Sprites use it for portraits
// and cards ("figure" layers), so every picture of a fighter is drawn from the
// fighter itself.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gfx/RecordingCanvas.h"

namespace ink {
class Engine;
}

namespace ink::skel {

struct FigurePose {
  std::string skin;
  std::string skeleton = "fighter";
  std::string animation = "idle_3_1";  // the skin's stand-in is used where it has one
  float time = 0.35f;                  // seconds into the animation
  // "full": feet to hair fill the rect's height, feet on its bottom edge;
  // "bust": the head and shoulders fill it (a portrait close-up).
  std::string frame = "full";
  float zoom = 1;            // 1: the framing above; more comes closer
  bool faceLeft = false;
  bool aura = true;          // the skin's own glow
  Color silhouette = Color::Clear();  // alpha > 0: every part filled with this colour (a locked hero)
};

// Draws the figure into rect and records it; false (error says why) when the
// skeleton, the skin or the animation is missing.
bool BakeFigure(Engine& engine, const FigurePose& figure, Rect rect, gfx::RecordingCanvas& out, std::string& error);

}  // namespace ink::skel
