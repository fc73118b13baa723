#pragma once
// The land of an arena: distant silhouettes, a mid layer of props and the
// ground strip the fighters stand on (its top edge is the horizon at y = 0).
#include <vector>

#include "platform/fx/SceneryLayer.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

enum class SilhouetteKind : uint8_t { Mountains, Hills, Terraces, Dunes, Mesas, Spires, Ruins, Sea };

// A repeating skyline: a procedural ridge, or a row of towers or ruins, lit
// along its top edge and fading into haze below.
class Silhouette : public SceneryLayer {
 public:
  SilhouetteKind kind = SilhouetteKind::Mountains;
  float baseY = 0;     // where the skyline meets the ground
  float height = 120;  // tallest features above baseY
  float depth = 500;   // how far below baseY the body reaches (hidden by nearer layers)
  Color color = Color::FromHex(0x4A4E6A);
  Color rimColor = Color::Clear();  // thin lit edge along the top; alpha 0: none
  Color hazeColor = Color::FromHex(0x8088A8);
  Color capColor = Color::Clear();     // snow on peaks, lit windows on towers
  int detail = 96;                     // ridge samples per period
  Silhouette() { period = 900; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void Build(MeshBuilder& mb) override;

 private:
  float Ridge(float u) const;
  void BuildTowers(MeshBuilder& mb);
  void BuildRuins(MeshBuilder& mb);
};

enum class PropKind : uint8_t { Pines, Cacti, Lamps, Posts, Crystals, Columns, Rocks };

// The mid layer: a repeating row of props standing on baseY. Lamps and
// crystals also glow (drawn additively each frame, flickering).
class PropLayer : public SceneryLayer {
 public:
  PropKind kind = PropKind::Pines;
  int count = 6;  // props per period
  float baseY = 0;
  float size = 40;  // typical prop height
  Color color = Color::FromHex(0x2C3440);
  Color accentColor = Color::FromHex(0xFFC46B);  // lamp light, crystal glow, rope, cap stones
  PropLayer() { period = 600; follow = 0.35f; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void Build(MeshBuilder& mb) override;
  void DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) override;

 private:
  std::vector<Vector2> glows_;  // glow points of one period, built with the mesh
};

enum class GroundKind : uint8_t { Stone, Sand, Plaza, Planks, Grid, Cobble };

// The ground under the fighters: top edge at y = 0 with a bright lip, so the
// horizon reads clearly, and a pattern that suits the arena below it.
class GroundStrip : public SceneryLayer {
 public:
  GroundKind kind = GroundKind::Stone;
  float depth = 160;
  Color color = Color::FromHex(0x5A5048);
  Color bottomColor = Color::FromHex(0x2A2420);
  Color lipColor = Color::FromHex(0xC8B8A0);
  float lipWidth = 2.5f;
  Color patternColor = Color::FromHex(0x3A3430);
  GroundStrip() { period = 400; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void Build(MeshBuilder& mb) override;
};

}  // namespace ink::fx

INK_ENUM_NAMES(ink::fx::SilhouetteKind, {ink::fx::SilhouetteKind::Mountains, "Mountains"},
               {ink::fx::SilhouetteKind::Hills, "Hills"}, {ink::fx::SilhouetteKind::Terraces, "Terraces"}, {ink::fx::SilhouetteKind::Dunes, "Dunes"},
               {ink::fx::SilhouetteKind::Mesas, "Mesas"}, {ink::fx::SilhouetteKind::Spires, "Spires"},
               {ink::fx::SilhouetteKind::Ruins, "Ruins"}, {ink::fx::SilhouetteKind::Sea, "Sea"})
INK_ENUM_NAMES(ink::fx::PropKind, {ink::fx::PropKind::Pines, "Pines"}, {ink::fx::PropKind::Cacti, "Cacti"},
               {ink::fx::PropKind::Lamps, "Lamps"}, {ink::fx::PropKind::Posts, "Posts"},
               {ink::fx::PropKind::Crystals, "Crystals"}, {ink::fx::PropKind::Columns, "Columns"},
               {ink::fx::PropKind::Rocks, "Rocks"})
INK_ENUM_NAMES(ink::fx::GroundKind, {ink::fx::GroundKind::Stone, "Stone"}, {ink::fx::GroundKind::Sand, "Sand"},
               {ink::fx::GroundKind::Plaza, "Plaza"}, {ink::fx::GroundKind::Planks, "Planks"},
               {ink::fx::GroundKind::Grid, "Grid"}, {ink::fx::GroundKind::Cobble, "Cobble"})
