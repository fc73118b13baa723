/*
 * Plays a timed band across the screen, driven by one clock, t_, which is negative while nothing
 * plays. Show fills in the portrait, name and colour and sets the clock to zero, Step advances it
 * each frame, and Place turns it into a horizontal offset and an opacity. OnDraw paints the
 * slanted band and its speed lines from the same clock and does nothing while idle.
 */
#include "battle_ui/UltraCutIn.h"

#include <algorithm>
#include <cmath>

#include "battle/BaseCharacter.h"
#include "battle_ui/FighterPortrait.h"
#include "battle_ui/UiFind.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Canvas.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ink {

REGISTER_COMPONENT(UltraCutIn);

namespace {
// Cubic ease-out: fast at first, then settling. Half way through the time it has covered 1 - 0.5^3
// = 0.875 of the distance.
float EaseOut(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return 1 - (1 - x) * (1 - x) * (1 - x);
}
}  // namespace

void UltraCutIn::Reflect(FieldVisitor& v) {
  v("duration", duration, FieldOpt::Optional)("sweep", sweep, FieldOpt::Optional);
}

void UltraCutIn::Awake() {
  ui::UIElement::Awake();
  Bind();
  if (group_) group_->alpha = 0;
}

// Show calls this as well, so the cut-in works even if it is shown before Awake. The canvas group
// is added when the node has none, and it is set not to take input meant for what lies under the
// band.
void UltraCutIn::Bind() {
  if (bound_) return;
  bound_ = true;
  portrait_ = ui_find::Get<FighterPortrait>(gameObject(), "Portrait");
  title_ = ui_find::Get<ui::Text>(gameObject(), "Title");
  name_ = ui_find::Get<ui::Text>(gameObject(), "Name");
  group_ = GetComponent<ui::CanvasGroup>();
  if (!group_) group_ = gameObject()->AddComponent<ui::CanvasGroup>();
  group_->blocksRaycasts = false;
  group_->interactable = false;
}

void UltraCutIn::Show(const BaseCharacter& attacker, bool fromLeft) {
  std::string skin;
  if (auto* anim = attacker.GetComponentInChildren<skel::SkeletonAnimation>(true)) skin = anim->skinName;
  // Without power data the fighter's own name is used, and the colour of the previous cut-in, or
  // the default, stays.
  const bool known = !attacker.levelPowerInfo.empty();
  Show(skin, known ? attacker.currentPowerData().fighterName : attacker.name(),
       known ? attacker.currentPowerData().kiColor.WithAlpha(1) : color_, fromLeft);
}

void UltraCutIn::Show(const std::string& skin, const std::string& name, Color color, bool fromLeft) {
  Bind();
  color_ = color;
  fromLeft_ = fromLeft;
  t_ = 0;
  if (portrait_) {
    portrait_->faceLeft = !fromLeft;
    if (!skin.empty()) portrait_->SetSkin(skin);
    if (auto* rt = ui::RectTransform::Of(portrait_->gameObject())) {
      rt->anchorMin = rt->anchorMax = {fromLeft ? 0.0f : 1.0f, 0.5f};
      // Taking the absolute value first lets the portrait change sides repeatedly: an offset of
      // -200 becomes 200 on the left and -200 again on the right.
      rt->anchoredPosition.x = std::fabs(rt->anchoredPosition.x) * (fromLeft ? 1.0f : -1.0f);
    }
  }
  if (name_) name_->SetText(name);
  if (title_) title_->outlineColor = Color::Lerp(color, Color::Black(), 0.55f);
  // Placed at once, so the band starts off to the side and does not wait for the next Step to move
  // there.
  Place();
}

void UltraCutIn::Update() { Step(engine().time().unscaledDeltaTime); }

void UltraCutIn::Step(float dt) {
  if (t_ < 0) return;
  t_ += dt;
  if (t_ >= duration) t_ = -1;
  Place();
}

void UltraCutIn::Place() {
  auto* rt = rectTransform();
  if (!group_ || !rt) return;
  if (t_ < 0) {
    group_->alpha = 0;
    rt->anchoredPosition.x = 0;
    return;
  }
  // Sweep in from the attacker's side, hold, sweep on out the far side.
  const float width = 1280.0f;
  const float side = fromLeft_ ? -1.0f : 1.0f;
  float x = 0;
  // With the default times and an attacker on the left, x is -1280 at 0 s, -160 at 0.08 s, 0
  // during the hold and 160 at 1.12 s. The exit mirrors the entry, so it starts slowly and speeds
  // up.
  if (t_ < sweep) x = side * width * (1 - EaseOut(t_ / sweep));
  else if (t_ > duration - sweep) x = -side * width * (1 - EaseOut((duration - t_) / sweep));
  rt->anchoredPosition.x = x;
  group_->alpha = 1;
}

void UltraCutIn::OnDraw(ui::UIDrawContext& ctx) {
  if (t_ < 0) return;
  gfx::Canvas& c = ctx.canvas;
  const Rect r = ctx.rect;
  const float skew = r.h * 0.35f;
  const Color dark = Color::Lerp(color_, Color::Black(), 0.7f);
  // A slanted band: dark edges, the colour through the middle.
  const Vector2 band[4] = {{r.x - skew, r.y}, {r.x + r.w - skew, r.y}, {r.x + r.w + skew, r.y + r.h},
                           {r.x + skew, r.y + r.h}};
  c.FillPolygon(band, dark.WithAlpha(0.92f));
  const Vector2 core[4] = {{r.x - skew * 0.7f, r.y + r.h * 0.18f}, {r.x + r.w - skew * 0.7f, r.y + r.h * 0.18f},
                           {r.x + r.w + skew * 0.7f, r.y + r.h * 0.82f}, {r.x + skew * 0.7f, r.y + r.h * 0.82f}};
  c.FillPolygon(core, Color::Lerp(color_, Color::Black(), 0.25f).WithAlpha(0.95f));
  // Speed lines racing the way the band came.
  c.SetBlend(gfx::Blend::Additive);
  const float dir = fromLeft_ ? 1.0f : -1.0f;
  for (int i = 0; i < 14; ++i) {
    const float k = static_cast<float>(i);
    const float y = r.y + r.h * (0.1f + 0.8f * std::fmod(k * 0.618f, 1.0f));
    const float len = r.w * (0.12f + 0.1f * std::fmod(k * 0.37f, 1.0f));
    float x = std::fmod(k * 197.0f + t_ * 2600.0f, r.w + len);
    x = dir > 0 ? r.x + x - len : r.x + r.w - x;
    c.Line({x, y}, {x + len * dir, y}, 2.0f + std::fmod(k, 3.0f), Color::Lerp(color_, Color::White(), 0.6f).WithAlpha(0.5f));
  }
  // Normal blending returns before the edge lines, which would otherwise be added to the colours
  // beneath them.
  c.SetBlend(gfx::Blend::Alpha);
  c.Line({r.x - skew, r.y}, {r.x + r.w - skew, r.y}, 5, Color::Lerp(color_, Color::White(), 0.5f));
  c.Line({r.x + skew, r.y + r.h}, {r.x + r.w + skew, r.y + r.h}, 5, Color::Lerp(color_, Color::White(), 0.5f));
}

}  // namespace ink
