#pragma once
// The far back of an arena: sky gradient, sun or moon, stars, clouds.
#include <vector>

#include "platform/fx/SceneryLayer.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

struct SkyStop {
  float y = 0;  // layer height of this colour
  Color color;
  void Reflect(FieldVisitor& v) {
    v("y", y);
    v("color", color);
  }
};

// Vertical gradient through colour stops, filling the whole view; beyond the
// first and last stop their colours continue.
class SkyGradient : public SceneryLayer {
 public:
  std::vector<SkyStop> stops;
  SkyGradient() { follow = 1; }
  void Reflect(FieldVisitor& v) override;
  bool coversView() const override;

 protected:
  void DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) override;
};

// Sun or moon: a disc with a soft halo; `crescent` leaves only a lit sliver.
class CelestialBody : public SceneryLayer {
 public:
  Vector2 position{0, 200};
  float radius = 30;
  Color color = Color::FromHex(0xFFF1C9);
  Color glowColor = Color::FromHex(0xFFD08A).WithAlpha(0.45f);
  float glowRadius = 110;
  float crescent = 0;  // 0: full disc; up to 0.5: a sliver this much of the diameter wide (0.5: half)
  int bands = 0;  // horizontal stripes cut out near the bottom (a setting sun)
  Color bandColor = Color::Clear();
  CelestialBody() { follow = 0.96f; followY = 0.9f; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void Build(MeshBuilder& mb) override;
};

// Fixed stars in a rectangle, a few of them twinkling.
class StarField : public SceneryLayer {
 public:
  Vector2 areaMin{-700, 40}, areaMax{700, 520};
  int count = 160;
  float size = 1.6f;
  Color color = Color::FromHex(0xF4F1FF);
  StarField() { follow = 0.98f; followY = 0.9f; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void Build(MeshBuilder& mb) override;
  void DrawDynamic(gfx::Canvas& c, float xMin, float xMax, float yMin, float yMax, float t) override;
};

// A band of puffy clouds repeating every period; Parallax drifts them.
class CloudLayer : public SceneryLayer {
 public:
  int count = 4;  // clouds per period
  float yLow = 140, yHigh = 240;
  float size = 26;  // puff radius
  Color color = Color::FromHex(0xFFFFFF).WithAlpha(0.8f);
  Color shade = Color::FromHex(0xC8C8D8).WithAlpha(0.8f);
  CloudLayer() { period = 700; follow = 0.85f; followY = 0.6f; }
  void Reflect(FieldVisitor& v) override;

 protected:
  void Build(MeshBuilder& mb) override;
};

}  // namespace ink::fx
