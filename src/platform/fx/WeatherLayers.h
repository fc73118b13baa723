#pragma once
// Moving sky details drawn fresh each frame from game time (nothing stored):
// rain, distant lightning, and drifting motes (embers, sand, sparks of light).
#include "platform/fx/SceneryLayer.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

class RainLayer : public SceneryLayer {
 public:
  int count = 140;
  float speed = 520;   // units per second
  float slant = 0.22f; // sideways per unit of fall
  float length = 16;
  Color color = Color::FromHex(0xB8C8E0).WithAlpha(0.35f);
  RainLayer() { follow = 1; followY = 1; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) override;
};

// Now and then the sky flickers and a bolt forks down to the far horizon.
class LightningFlash : public SceneryLayer {
 public:
  float interval = 4.5f;  // seconds between strikes, on average
  float horizonY = 30;    // where bolts end
  Color flashColor = Color::FromHex(0xC8D8FF).WithAlpha(0.28f);
  Color boltColor = Color::FromHex(0xF0F4FF);
  LightningFlash() { follow = 1; followY = 0.8f; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) override;
};

class MoteField : public SceneryLayer {
 public:
  int count = 40;
  Vector2 areaMin{-500, 0}, areaMax{500, 300};
  Vector2 velocity{6, 14};  // units per second, wrapping inside the area
  float size = 2.2f;
  bool glow = true;  // additive glow; false: plain dots (sand, dust)
  Color color = Color::FromHex(0xFFB86B).WithAlpha(0.8f);
  MoteField() { follow = 0.5f; followY = 0.3f; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) override;
};

enum class PropShapeKind : uint8_t { Rock, Crystal, Ring, Blades, LightCone, Lantern, Lighthouse };

// One decoration object (floating rock, spinning crystal, windmill blades, a
// lighthouse's light) for Rotate, Spin or Drift to move. Centred on its origin.
class PropShape : public SceneryLayer {
 public:
  PropShapeKind kind = PropShapeKind::Rock;
  float size = 30;
  Color color = Color::FromHex(0x3A3450);
  Color accentColor = Color::FromHex(0x9F7BFF);
  float glow = 0;  // additive halo radius, 0: none
  void Reflect(FieldVisitor& v) override;

 protected:
  void Build(MeshBuilder& mb) override;
  void DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) override;
};

}  // namespace ink::fx

INK_ENUM_NAMES(ink::fx::PropShapeKind, {ink::fx::PropShapeKind::Rock, "Rock"},
               {ink::fx::PropShapeKind::Crystal, "Crystal"}, {ink::fx::PropShapeKind::Ring, "Ring"},
               {ink::fx::PropShapeKind::Blades, "Blades"}, {ink::fx::PropShapeKind::LightCone, "LightCone"},
               {ink::fx::PropShapeKind::Lantern, "Lantern"}, {ink::fx::PropShapeKind::Lighthouse, "Lighthouse"})
