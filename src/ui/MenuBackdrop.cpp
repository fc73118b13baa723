#include "ui/MenuBackdrop.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Image.h"

namespace ink {

REGISTER_COMPONENT(MenuBackdrop);

void MenuBackdrop::Reflect(FieldVisitor& v) {
  v("sprite", sprite, FieldOpt::Optional);
  v("style", style, FieldOpt::Optional);
  v("glowColor", glowColor, FieldOpt::Optional)("glowX", glowX, FieldOpt::Optional);
  v("moteColor", moteColor, FieldOpt::Optional);
}

void MenuBackdrop::Show(const std::string& style) {
  Engine* e = Engine::Current();
  if (!e) return;
  if (MenuBackdrop* b = e->FindObjectOfType<MenuBackdrop>()) b->style = style;
}

void MenuBackdrop::Update() {
  const float dt = engine().time().unscaledDeltaTime;
  t_ += dt;
  dimTarget_ = style == "plain" ? 1.0f : 0.0f;
  // Eases toward the style in about a third of a second.
  dim_ += (dimTarget_ - dim_) * std::min(1.0f, dt * 9.0f);
}

void MenuBackdrop::OnDraw(ui::UIDrawContext& ctx) {
  gfx::Canvas& c = ctx.canvas;
  const Rect r = ctx.rect;
  if (!seeded_) {
    // A fixed pattern: the backdrop looks the same in every run and takes nothing from the game's random source.
    uint32_t s = 0x9E3779B9u;
    auto next = [&s] {
      s = s * 1664525u + 1013904223u;
      return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (auto& m : motes_) m = {next(), next(), 2.0f + next() * 5.0f, 0.015f + next() * 0.04f, next() * 6.283f};
    seeded_ = true;
  }
  c.FillRect(r, Color::FromHex(0x0A0D1A));
  ui::Image::DrawSprite(c, sprites::SpriteLibrary::Of(engine()).Get(sprite), r, Color::White(), false, false);
  // A slow breathing glow behind the hero's place on the left.
  const float breathe = 0.5f + 0.5f * std::sin(t_ * 0.8f);
  const Vector2 heart{r.x + r.w * glowX, r.y + r.h * 0.45f};
  c.SetBlend(gfx::Blend::Additive);
  c.FillRadialGradient(heart, r.h * (0.55f + 0.05f * breathe), glowColor.WithAlpha(0.16f + 0.08f * breathe),
                       glowColor.WithAlpha(0));
  // Ink motes drifting upward, swaying a little.
  for (const Mote& m : motes_) {
    float y = std::fmod(m.y + t_ * m.speed, 1.0f);
    float x = m.x + 0.012f * std::sin(t_ * 0.9f + m.phase);
    float fade = std::sin(y * 3.14159f);
    Vector2 p{r.x + x * r.w, r.y + y * r.h};
    c.FillRadialGradient(p, m.r * 3.0f, moteColor.WithAlpha(0.22f * fade), moteColor.WithAlpha(0));
    c.FillCircle(p, m.r * 0.45f, Color::FromHex(0xDFF6FF).WithAlpha(0.5f * fade));
  }
  c.SetBlend(gfx::Blend::Alpha);
  // Bottom and top shade so panels and text read on it.
  c.FillRectGradient({r.x, r.y, r.w, r.h * 0.35f}, Color::FromHex(0x05060C).WithAlpha(0.75f),
                     Color::FromHex(0x05060C).WithAlpha(0));
  c.FillRectGradient({r.x, r.y + r.h * 0.8f, r.w, r.h * 0.2f}, Color::FromHex(0x05060C).WithAlpha(0),
                     Color::FromHex(0x05060C).WithAlpha(0.55f));
  if (dim_ > 0.01f) c.FillRect(r, Color::FromHex(0x070914).WithAlpha(0.55f * dim_));
}

}  // namespace ink
