#pragma once
// A beam from the object's origin along its local x axis (turned by `angle`):
// a glowing start cap at the hands, a stretched middle with scrolling energy,
// a wavering outer edge, and a bright head. The beam skill sets the length
// every frame (SetLength), or names a node (`endPoint`) the head follows.
// With `spiral` it wraps itself in two twisting strands (the sweeping beam).
#include <vector>

#include "platform/fx/Effect.h"

namespace ink {
class Transform;
}

namespace ink::fx {

class BeamFx : public Effect {
 public:
  float length = 60;        // start to head, world units
  float width = 22;         // thickness of the bright band
  float capRadius = 16;     // start cap glow
  float headRadius = 24;    // head glow
  float scrollSpeed = 260;  // energy streaks, units per second toward the head
  float waver = 3;          // edge wobble amplitude
  float angle = 0;          // direction in the object's frame, degrees (90: along local y)
  bool spiral = false;
  Transform* endPoint = nullptr;  // optional: the head follows this node

  void SetLength(float l) { length = std::max(l, 0.0f); }
  // Current length: from endPoint when it is set, else `length`.
  float CurrentLength() const;
  void Awake() override;
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;

 private:
  void Band(gfx::Canvas& c, float len, float halfWidth, float wobble, Color mid, Color edge, float t, int segs);
  std::vector<gfx::Vertex> verts_;  // reused every frame
};

}  // namespace ink::fx
