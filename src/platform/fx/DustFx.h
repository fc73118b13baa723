#pragma once
// Soft grey puffs: kicked back behind a moving fighter (Trail), rising smoke
// (Rise), or spreading both ways along the ground on landing (Spread).
// Mirror the object (negative x scale) to kick the dust the other way.
#include "platform/fx/Effect.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

enum class DustPattern : uint8_t { Trail, Rise, Spread };

class DustFx : public Effect {
 public:
  DustPattern pattern = DustPattern::Trail;
  int puffs = 6;
  float size = 8;       // puff radius at birth
  float growth = 1.2f;  // extra radius by the end, as a fraction of size
  float distance = 24;  // how far puffs travel over the lifetime
  DustFx() {
    color = Color::FromHex(0xBDB8AE).WithAlpha(0.6f);
    lifetime = 0.5f;
  }
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
};

}  // namespace ink::fx

INK_ENUM_NAMES(ink::fx::DustPattern, {ink::fx::DustPattern::Trail, "Trail"}, {ink::fx::DustPattern::Rise, "Rise"},
               {ink::fx::DustPattern::Spread, "Spread"})
