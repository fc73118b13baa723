#pragma once
// Rank and charge aura: tinted flames flickering upward around a fighter, a soft
// halo behind them and hot white tongues inside. With bolts > 0 it crackles with
// lightning (the super aura). Origin at the fighter's feet; covers 0..height.
#include "platform/fx/Effect.h"

namespace ink::fx {

// What an aura looks like, for drawing one outside an effect object (menus).
struct AuraLook {
  Color color = Color::FromHex(0x3FA9FF);
  Color accent = Color::Clear();
  float width = 34, height = 64;
  int flames = 16;
  float speed = 2.2f, intensity = 1;
  int bolts = 0;
  Color boltColor = Color::FromHex(0xE8F6FF);
};

// Draws the aura with its feet at the origin of the current transform, t seconds in.
void DrawAura(gfx::Canvas& c, const AuraLook& look, float t, uint32_t seed);

class AuraFx : public Effect {
 public:
  float width = 34;     // across the body
  float height = 64;    // flame tops
  int flames = 16;
  float speed = 2.2f;   // flame cycles per second
  float intensity = 1;  // overall alpha
  int bolts = 0;        // lightning crackles (super aura)
  Color boltColor = Color::FromHex(0xE8F6FF);
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
};

}  // namespace ink::fx
