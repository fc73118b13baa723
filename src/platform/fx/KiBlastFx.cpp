/*
 * Records one world position per frame in a ring and draws the samples as a tapering glow behind a
 * flickering head. LateUpdate stores the newest sample at head_ and raises count_, DrawTrail walks
 * backwards from head_ over count_ samples, and Restart empties the ring. Draw paints the trail
 * before handing over to Effect. DrawLocal forwards to the virtual DrawHead, so CounterShotFx
 * replaces the head and keeps the trail.
 */
#include "platform/fx/KiBlastFx.h"

#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(KiBlastFx);
REGISTER_COMPONENT(CounterShotFx);

void KiBlastFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("radius", radius);
  v("trail", trail);
  v("trailWidth", trailWidth);
}

void KiBlastFx::Restart() {
  Effect::Restart();
  count_ = 0;
  head_ = 0;
}

void KiBlastFx::LateUpdate() {
  Vector3 p = transform()->position();
  // A jump (spawned or re-placed far away) starts a new trail.
  if (count_ > 0 && Vector2::Distance(points_[static_cast<size_t>(head_)], p) > radius * 40) count_ = 0;
  head_ = (head_ + 1) % kMaxTrail;
  points_[static_cast<size_t>(head_)] = p;
  // With the default trail of 12 the count stops at 12 although the ring holds 24, and lowering
  // trail shortens the tail on the next update.
  count_ = std::min(count_ + 1, std::clamp(trail, 0, kMaxTrail));
}

void KiBlastFx::Draw(gfx::Canvas& canvas) {
  if (retired()) return;
  canvas.SetBlend(gfx::Blend::Additive);
  DrawTrail(canvas);  // world space: the trail stays where the ball has been
  Effect::Draw(canvas);
}

void KiBlastFx::DrawTrail(gfx::Canvas& c) {
  if (count_ < 2) return;
  Vector3 s = transform()->lossyScale();
  // The trail is drawn in world space, so the object's scale has to be applied by hand; fabs keeps
  // the width positive when the object is mirrored.
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  // The walk starts at the current position in place of the newest sample, which keeps the trail
  // joined to the ball.
  Vector2 prev = transform()->position();
  const Color base = color.WithAlpha(1);
  for (int i = 1; i < count_; ++i) {
    Vector2 p = points_[static_cast<size_t>((head_ - i + kMaxTrail) % kMaxTrail)];
    float f0 = 1 - static_cast<float>(i - 1) / static_cast<float>(count_);
    float f1 = 1 - static_cast<float>(i) / static_cast<float>(count_);
    float w0 = r * trailWidth * f0, w1 = r * trailWidth * f1;
    c.TaperedLine(prev, p, w0, w1, Scale(base, 0.55f * f0 * color.a), Scale(base, 0.55f * f1 * color.a), false);
    c.TaperedLine(prev, p, w0 * 0.35f, w1 * 0.35f, Scale(Color::White(), 0.7f * f0 * color.a),
                  Scale(Color::White(), 0.7f * f1 * color.a), false);
    prev = p;
  }
}

void KiBlastFx::DrawLocal(gfx::Canvas& c, float t) { DrawHead(c, t); }

void KiBlastFx::DrawHead(gfx::Canvas& c, float t) {
  const Color base = color.WithAlpha(1);
  float flicker = 1 + 0.12f * Noise1(t * 25, seed());
  c.SetBlend(gfx::Blend::Additive);
  Glow(c, {0, 0}, radius * 2.4f * flicker, base, 0.0f, color.a);
  c.FillRadialGradient({0, 0}, radius, Scale(Hot(base, 0.5f), color.a), Scale(base, 0.6f * color.a));
  c.FillRadialGradient({0, 0}, radius * 0.6f, Scale(Color::White(), color.a), Scale(Hot(base, 0.8f), 0.4f * color.a));
  for (int i = 0; i < 3; ++i) {  // crackles on the surface
    float a = t * (400 + 90 * static_cast<float>(i)) + 120.0f * static_cast<float>(i);
    Vector2 d = math::Rotate({1, 0}, a);
    c.Line(d * radius * 0.8f, d * radius * 1.35f, 1.4f, Scale(Hot(base, 0.6f), 0.8f * color.a), false);
  }
}

void CounterShotFx::DrawHead(gfx::Canvas& c, float t) {
  const Color base = color.WithAlpha(1);
  c.SetBlend(gfx::Blend::Additive);
  Glow(c, {0, 0}, radius * 2.2f, base, 0.0f, color.a);
  float spin = t * 720;
  for (int i = 0; i < 4; ++i) {
    Vector2 d = math::Rotate({1, 0}, spin + 90.0f * static_cast<float>(i));
    float len = radius * (i % 2 ? 1.1f : 1.7f);
    c.TaperedLine({0, 0}, d * len, radius * 0.7f, 0, Scale(Hot(base, 0.7f), color.a), Scale(base, 0.2f * color.a), false);
  }
  // With radius 9 the ring pulses between 10.35 and 13.05, so the long points (15.3) stick out of
  // it and the short ones (9.9) stay inside.
  c.StrokeCircle({0, 0}, radius * (1.3f + 0.15f * std::sin(t * 30)), 1.6f, Scale(Hot(base, 0.4f), 0.8f * color.a), 24);
  c.FillRadialGradient({0, 0}, radius * 0.55f, Scale(Color::White(), color.a), Scale(base, 0));
}

}  // namespace ink::fx
