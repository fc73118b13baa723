#pragma once
// A flying KI ball: glowing head with a white core and a fading trail of the
// places it has been (kept in a fixed ring, so drawing never allocates).
#include <array>

#include "platform/fx/Effect.h"

namespace ink::fx {

class KiBlastFx : public Effect {
 public:
  static constexpr int kMaxTrail = 24;
  float radius = 9;
  int trail = 12;            // trail samples, one per frame
  float trailWidth = 1.5f;   // relative to the radius
  void Restart() override;
  void LateUpdate() override;
  void Draw(gfx::Canvas& canvas) override;
  void Reflect(FieldVisitor& v) override;
  int trailCount() const { return count_; }

 protected:
  void DrawLocal(gfx::Canvas& c, float t) override;
  virtual void DrawHead(gfx::Canvas& c, float t);
  void DrawTrail(gfx::Canvas& c);

 private:
  std::array<Vector2, kMaxTrail> points_{};
  int head_ = 0, count_ = 0;
};

// The counter shot: a spinning four-point shard with a ring around it.
class CounterShotFx : public KiBlastFx {
 public:
  CounterShotFx() { color = Color::FromHex(0xFFE45C); }

 protected:
  void DrawHead(gfx::Canvas& c, float t) override;
};

}  // namespace ink::fx
