#pragma once
// A landed blow: the first frame flashes white, then spark lines fly out from
// the contact point, a ring widens and a coloured star fades.
#include "platform/fx/Effect.h"

namespace ink::fx {

class HitSparkFx : public Effect {
 public:
  float size = 22;  // reach of the sparks
  int sparks = 10;
  float flashSize = 1.0f;  // white first-frame flash, relative to size
  HitSparkFx() {
    color = Color::FromHex(0xFFD27A);
    lifetime = 0.3f;
  }
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
};

// A blocked blow: a hexagonal shield flash facing the attacker (+x) with a few
// sparks glancing off it.
class BlockSparkFx : public Effect {
 public:
  float size = 26;
  int sparks = 7;
  BlockSparkFx() {
    color = Color::FromHex(0x9FE6FF);
    lifetime = 0.28f;
  }
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
};

// Power-level change: a white flash, two shock rings and rays bursting out.
class TransformBurstFx : public Effect {
 public:
  float radius = 90;
  int rays = 14;
  float flash = 1;  // the white flash at the start, 0 for none (a shock wave at a blow)
  TransformBurstFx() { lifetime = 0.6f; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
};

}  // namespace ink::fx
