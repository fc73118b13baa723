#pragma once
// Charging on the ground: a glowing oval under the feet, shock rings running
// outward, and (with rocks > 0) chips of ground and dust lifting off.
#include "platform/fx/Effect.h"

namespace ink::fx {

class GroundChargeFx : public Effect {
 public:
  float radius = 38;   // half the width of the glow on the ground
  int rings = 2;
  float ringSpeed = 1.6f;  // rings per second
  float glow = 1;  // the oval and rings; 0 leaves only rocks and dust
  int rocks = 0;
  Color rockColor = Color::FromHex(0x2B2A33);
  Color dustColor = Color::FromHex(0xB9B2A6, false).WithAlpha(0.5f);
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
};

}  // namespace ink::fx
