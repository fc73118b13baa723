#pragma once
// The thrown energy sphere: a big pulsing ball with swirling arcs on its skin
// and sparks orbiting it.
#include "platform/fx/Effect.h"

namespace ink::fx {

class EnergySphereFx : public Effect {
 public:
  float radius = 34;
  int arcs = 3;
  int orbiters = 6;
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
};

// Many rapid blows around a point: strike flashes pop up all over a circle, a
// few per frame, with fist streaks and a blurred whirl ring.
class FlurryFx : public Effect {
 public:
  float radius = 42;
  float rate = 30;          // strikes per second
  float strikeLife = 0.12f; // seconds each flash lasts
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
};

}  // namespace ink::fx
