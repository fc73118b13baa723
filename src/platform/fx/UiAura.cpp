/*
 * Draws an aura inside a UI node's rect, animated by unscaled time summed in Update, so it goes on
 * moving when game time is slowed. OnDraw works on a copy of the look, so the reflected settings
 * are never changed.
 */
#include "platform/fx/UiAura.h"

#include "platform/core/Engine.h"
#include "platform/gfx/Canvas.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

REGISTER_COMPONENT(UiAura);

void UiAura::Reflect(FieldVisitor& v) {
  v("color", look.color, FieldOpt::Optional)("accent", look.accent, FieldOpt::Optional);
  v("flames", look.flames, FieldOpt::Optional)("speed", look.speed, FieldOpt::Optional);
  v("intensity", look.intensity, FieldOpt::Optional)("bolts", look.bolts, FieldOpt::Optional);
  v("alpha", alpha, FieldOpt::Optional);
}

void UiAura::Update() { t_ += engine().time().unscaledDeltaTime; }

void UiAura::OnDraw(ui::UIDrawContext& ctx) {
  if (alpha <= 0 || look.intensity <= 0) return;
  const Rect r = ctx.rect;
  // The look's own units: 64 tall; the rect decides the size on screen.
  AuraLook l = look;
  l.height = 64;
  // Keeps the rect's proportions: 100 by 200 gives width 32 and scale 3.125. The max avoids
  // dividing by a zero height.
  l.width = 64 * r.w / std::max(1.0f, r.h);
  const float s = r.h / l.height;
  gfx::Canvas& c = ctx.canvas;
  const float before = c.alpha();
  c.SetAlpha(before * alpha);
  c.PushTransform(Affine2D{s, 0, 0, s, r.x + r.w * 0.5f, r.y, 0});
  DrawAura(c, l, t_, 7);
  c.PopTransform();
  c.SetAlpha(before);
  c.SetBlend(gfx::Blend::Alpha);
}

}  // namespace ink::fx
