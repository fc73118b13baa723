/*
 * Draws an energy beam along the local x axis, turned by angle, from a pulsing cap at the origin
 * to a glowing head. For each draw, DrawLocal takes the current length, stacks three Band strips
 * from wide and faint to narrow and white, then adds streaks, an optional spiral and the two end
 * glows. Band rebuilds its triangles in verts_ on every call, so the strips share that one buffer
 * and must be drawn one after another.
 */
#include "platform/fx/BeamFx.h"

#include "platform/core/Transform.h"
#include "platform/fx/FxMath.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(BeamFx);

namespace {
constexpr int kMaxSegments = 96;
}

void BeamFx::Awake() {
  Effect::Awake();
  // Band adds 12 vertices per segment, so the 96 segment cap needs 1152 and the buffer need not
  // grow while drawing.
  verts_.reserve(kMaxSegments * 12 + 12);
}

void BeamFx::Reflect(FieldVisitor& v) {
  Effect::Reflect(v);
  v("length", length);
  v("width", width);
  v("capRadius", capRadius);
  v("headRadius", headRadius);
  v("scrollSpeed", scrollSpeed);
  v("waver", waver);
  v("angle", angle);
  v("spiral", spiral);
  v.Ref("endPoint", endPoint);
}

// Projects the end point onto the beam axis in local space. At angle 0 a local end of (50, 10)
// gives 50: the sideways part is ignored, and a point behind the start gives 0.
float BeamFx::CurrentLength() const {
  if (!endPoint) return length;
  Vector3 local = transform()->InverseTransformPoint(endPoint->position());
  Vector2 axis = math::Rotate({1, 0}, angle);
  return std::max(0.0f, Vector2::Dot(local, axis));
}

// A strip from the start to the head, solid along the centre line and fading to
// its wobbling edges.
void BeamFx::Band(gfx::Canvas& c, float len, float hw, float wobble, Color mid, Color edge, float t, int segs) {
  verts_.clear();
  auto edgeAt = [&](float x, float side) {
    // Rises from 0 to 1 over hw * 1.5 + 1 units. The strip therefore starts at 55% of its half
    // width; with hw = 10 it is full from x = 16.
    float taper = std::min(1.0f, x / (hw * 1.5f + 1));  // narrow where it leaves the hands
    float w = hw * (0.55f + 0.45f * taper);
    // Subtracting time moves the ripples towards the head, and side shifts the pattern so the two
    // edges do not mirror each other.
    float n = Noise1(x * 0.06f - t * 9 + side * 13, seed()) + 0.5f * std::sin(x * 0.21f - t * 31 + side);
    return side * (w + wobble * n);
  };
  float x0 = 0, top0 = edgeAt(0, 1), bot0 = edgeAt(0, -1);
  for (int i = 1; i <= segs; ++i) {
    float x1 = len * static_cast<float>(i) / static_cast<float>(segs);
    float top1 = edgeAt(x1, 1), bot1 = edgeAt(x1, -1);
    Vector2 c0{x0, 0}, c1{x1, 0};
    // Four triangles per segment, two above the centre line and two below, with mid on the line
    // and edge on the rims.
    verts_.push_back({c0, mid});
    verts_.push_back({{x0, top0}, edge});
    verts_.push_back({{x1, top1}, edge});
    verts_.push_back({c0, mid});
    verts_.push_back({{x1, top1}, edge});
    verts_.push_back({c1, mid});
    verts_.push_back({c0, mid});
    verts_.push_back({c1, mid});
    verts_.push_back({{x1, bot1}, edge});
    verts_.push_back({c0, mid});
    verts_.push_back({{x1, bot1}, edge});
    verts_.push_back({{x0, bot0}, edge});
    // The next segment starts from these exact points, so no gap opens between them.
    x0 = x1;
    top0 = top1;
    bot0 = bot1;
  }
  c.Triangles(verts_);
}

void BeamFx::DrawLocal(gfx::Canvas& c, float t) {
  const float len = CurrentLength();
  const Color base = color.WithAlpha(1);
  const float a = color.a;
  // The condition must match the one at the end, or the transform stack loses its balance.
  if (angle != 0) c.PushTransform(Affine2D::TRS({0, 0, 0}, angle, {1, 1, 1}));
  c.SetBlend(gfx::Blend::Additive);
  // About one segment per 8 units: length 100 gives 14, and the cap is reached at 752.
  const int segs = std::clamp(static_cast<int>(len / 8.0f) + 2, 2, kMaxSegments);
  const float hw = width * 0.5f;
  // Also keeps a zero length away from the fmod below. A shorter beam still gets its cap and head.
  if (len > 0.5f) {
    Band(c, len, hw * 2.0f, waver * 2.2f, Scale(base, 0.45f * a), Scale(base, 0), t, segs);              // halo
    Band(c, len, hw * 1.05f, waver, Scale(Hot(base, 0.35f), 0.95f * a), Scale(base, 0.15f * a), t, segs);  // body
    Band(c, len, hw * 0.42f, waver * 0.3f, Scale(Color::White(), a), Scale(Hot(base, 0.8f), 0.2f * a), t, segs);
    // Energy streaks running from the hands to the head (the scrolling texture).
    const float spacing = std::max(width * 0.9f, 6.0f);
    // Width 20 and length 100 give a spacing of 18 and 6 streaks.
    const int streaks = std::min(static_cast<int>(len / spacing) + 1, 64);
    for (int i = 0; i < streaks; ++i) {
      uint32_t k = static_cast<uint32_t>(i);
      // Wraps at the head, so a streak that runs out starts again at the hands.
      float x = std::fmod(static_cast<float>(i) * spacing + t * scrollSpeed * (0.8f + 0.4f * Hash01(k, 3)), len);
      float dash = spacing * (0.5f + 0.6f * Hash01(k, 5));
      float y = (Hash01(k, seed()) * 2 - 1) * hw * 0.7f;
      float x1 = std::min(x + dash, len);
      // Streaks alternate the hot core colour and the owner's accent.
      const Color sc = i % 3 == 0 ? accentOr(Hot(base, 0.85f)) : Hot(base, 0.85f);
      c.Line({x, y}, {x1, y}, 1.8f, Scale(sc, 0.75f * a), false);
    }
    if (spiral) {
      // Two strands half a turn apart, so they cross each other; the taper brings both to the
      // centre line at the start.
      for (int s = 0; s < 2; ++s) {
        Vector2 prev{0, 0};
        for (int i = 0; i <= segs; ++i) {
          float x = len * static_cast<float>(i) / static_cast<float>(segs);
          float taper = std::min(1.0f, x / (hw * 2 + 1));
          Vector2 p{x, std::sin(x * 0.045f - t * 14 + static_cast<float>(s) * kPi) * hw * 1.5f * taper};
          if (i > 0) c.Line(prev, p, 3.0f, Scale(Hot(base, 0.5f), 0.8f * a), false);
          prev = p;
        }
      }
    }
  }
  // Start cap at the hands, pulsing.
  float pulse = 1 + 0.1f * std::sin(t * 26) + 0.05f * Noise1(t * 17, seed());
  Glow(c, {0, 0}, capRadius * pulse, base, 0.45f, a);
  // Head: a bigger glow with turning flare rays.
  Vector2 head{len, 0};
  float hp = 1 + 0.12f * std::sin(t * 21 + 1);
  Glow(c, head, headRadius * hp, base, 0.4f, a);
  for (int i = 0; i < 4; ++i) {
    // Four rays a quarter turn apart, turning 160 degrees a second.
    Vector2 d = math::Rotate({1, 0}, t * 160 + 90.0f * static_cast<float>(i));
    c.TaperedLine(head, head + d * headRadius * 1.25f * hp, headRadius * 0.22f, 0, Scale(Hot(base, 0.7f), 0.8f * a),
                  Scale(base, 0), false);
  }
  if (angle != 0) c.PopTransform();
}

}  // namespace ink::fx
