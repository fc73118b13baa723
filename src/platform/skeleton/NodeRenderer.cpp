/*
 * Draws keyframed UI nodes by walking the skeleton's bones and looking up a JSON description under
 * each bone's name. SkeletonAnimation supplies the posed skeleton; NodeRenderer::Draw applies that
 * component's world transform and calls DrawNodes, which adds the bone's own frame and passes the
 * node to DrawNode for its shape. DrawNodes depends on no component, so the preview sheet can call
 * it directly. Bones are drawn in array order, so later ones land on top.
 */
#include "platform/skeleton/NodeRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace ink::skel {

REGISTER_COMPONENT(NodeRenderer);

namespace {
float NumOr(const Json& j, const char* k, float def) {
  auto it = j.find(k);
  return it != j.end() && it->is_number() ? it->get<float>() : def;
}
Color ColorOr(const Json& j, const char* k, Color def) {
  auto it = j.find(k);
  Color c = def;
  // A string that does not parse falls through to def, whatever the parser may have written into
  // c.
  if (it != j.end() && it->is_string() && FieldVisitor::ParseColor(it->get<std::string>(), c)) return c;
  return def;
}

void DrawNode(gfx::Canvas& c, const Json& n, float a) {
  const std::string type = n.value("type", "");
  Color col = ColorOr(n, "color", Color::White());
  col = col.WithAlpha(col.a * a);
  gfx::Blend old = c.blend();
  if (n.value("additive", false)) c.SetBlend(gfx::Blend::Additive);
  if (type == "text") {
    gfx::TextStyle st;
    st.size = NumOr(n, "size", 64);
    st.color = col;
    st.bold = n.value("bold", true);
    st.halign = gfx::HAlign::Center;
    st.valign = gfx::VAlign::Middle;
    Color ol = ColorOr(n, "outline", Color::Clear());
    st.outline = ol.WithAlpha(ol.a * a);
    // The outline defaults to 6% of the text size, 3.84 at size 64; a fully clear outline colour
    // forces the width to 0.
    st.outlineWidth = ol.a > 0 ? NumOr(n, "outlineWidth", st.size * 0.06f) : 0;
    c.Text(n.value("text", ""), {0, 0}, st);
  } else if (type == "burst") {
    int rays = std::clamp(static_cast<int>(NumOr(n, "rays", 12)), 1, 64);
    float r0 = NumOr(n, "inner", 20), r1 = NumOr(n, "radius", 200), w = NumOr(n, "width", 14);
    for (int i = 0; i < rays; ++i) {
      float ang = 2 * kPi * static_cast<float>(i) / static_cast<float>(rays);
      // Odd rays cover 70% of the span: with inner 20 and radius 200, even rays end at 200 and odd
      // ones at 146.
      float len = (i % 2) ? 0.7f : 1.0f;
      Vector2 d{std::cos(ang), std::sin(ang)};
      c.TaperedLine(d * r0, d * (r0 + (r1 - r0) * len), w, 0.5f, col, col.WithAlpha(0), false);
    }
  } else if (type == "ring") {
    c.StrokeCircle({0, 0}, NumOr(n, "radius", 100), NumOr(n, "width", 8), col);
  } else if (type == "glow") {
    c.SetBlend(gfx::Blend::Additive);
    c.FillRadialGradient({0, 0}, NumOr(n, "radius", 150), col, col.WithAlpha(0));
  } else if (type == "rect") {
    float w = NumOr(n, "width", 200), h = NumOr(n, "height", 40), r = NumOr(n, "corner", 0);
    Color c2 = ColorOr(n, "color2", col);
    c2 = c2.WithAlpha(c2.a * a);
    c.FillRoundedRectGradient({-w / 2, -h / 2, w, h}, r, col, c2);
  } else if (type == "star") {
    // The limit of 16 matches poly: each point takes two corners, a tip and a notch, so 16 points
    // fill its 32 slots.
    int pts = std::clamp(static_cast<int>(NumOr(n, "points", 5)), 3, 16);
    float r1 = NumOr(n, "radius", 40), r0 = NumOr(n, "inner", r1 * 0.45f);
    Vector2 poly[32];
    for (int i = 0; i < 2 * pts; ++i) {
      float ang = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(pts);
      float r = (i % 2) ? r0 : r1;
      poly[i] = {std::cos(ang) * r, std::sin(ang) * r};
    }
    c.FillPolygon(std::span<const Vector2>(poly, static_cast<size_t>(2 * pts)), col);
  }
  // Undoes both the "additive" flag and the blend that "glow" forces, so the next node starts from
  // the caller's mode.
  c.SetBlend(old);
}
}  // namespace

void DrawNodes(gfx::Canvas& canvas, const Skeleton& sk, float alpha) {
  const SkeletonData& d = sk.data();
  if (!d.nodes.is_object()) return;
  for (size_t i = 0; i < d.bones.size(); ++i) {
    auto it = d.nodes.find(d.bones[i].name);
    if (it == d.nodes.end() || !it->is_object()) continue;
    // The opacities multiply: 0.5 from the caller, 0.8 from the animation and 1 from the node give
    // 0.4.
    float a = alpha * sk.deltas()[i].alpha * NumOr(*it, "alpha", 1);
    if (a <= 0.002f) continue;
    canvas.PushTransform(sk.frames()[i].m);
    DrawNode(canvas, *it, math::Clamp01(a));
    canvas.PopTransform();
  }
}

void NodeRenderer::Awake() { anim_ = GetComponent<SkeletonAnimation>(); }

void NodeRenderer::Draw(gfx::Canvas& canvas) {
  if (!anim_ || !anim_->skeleton() || !anim_->Current(0)) return;  // nothing playing: nothing shown
  canvas.PushTransform(anim_->transform()->LocalToWorld());
  DrawNodes(canvas, *anim_->skeleton(), alpha);
  canvas.PopTransform();
}

}  // namespace ink::skel
