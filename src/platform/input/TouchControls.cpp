/*
 * Turns pointer events on UI elements into button and axis input, and draws those elements from
 * the state of the controls. While enabled, a button or stick is registered with Controls as a
 * source. The pointer handlers only store state, which Contribute later passes into a control
 * frame. Drawing reads Controls back, so the elements also show input that came from elsewhere.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ink::input {

REGISTER_COMPONENT(TouchButton);
REGISTER_COMPONENT(TouchStick);

namespace {
// The clamp keeps the shift within the 64 bits, since a larger or negative one is undefined. Ids
// above 63 share the top bit.
uint64_t Bit(int pointer) { return uint64_t{1} << std::clamp(pointer, 0, 63); }
}  // namespace

void TouchButton::Reflect(FieldVisitor& v) {
  v("control", control);
  v("normalSprite", normalSprite);
  v("pressedSprite", pressedSprite);
  v("lockSprite", lockSprite);
  v("pressedImageEnabled", pressedImageEnabled);
  v("locked", locked);
  v("pressedScale", pressedScale);
  Button b;
  // The name is checked only while reading, so a bad layout name is reported at load; the parsed
  // value in b is not used.
  if (v.reading() && !ParseButton(control, b))
    v.Error("control", "unknown button \"" + control + "\" (" + ButtonNames() + ")");
}

void TouchButton::OnEnable() { Controls::Of(engine()).AddSource(this); }

void TouchButton::OnDisable() {
  // Forget the fingers, so a button disabled in mid-press does not come back held when it is
  // enabled again.
  pointers_ = 0;
  tapped_ = false;
  if (auto* c = engine().FindService<Controls>()) c->RemoveSource(this);
  UIElement::OnDisable();
}

void TouchButton::OnPointerDown(const ui::PointerEvent& e) {
  pointers_ |= Bit(e.pointer);
  // Latched apart from pointers_: a finger that lands and lifts before the next Contribute leaves
  // no bit set, yet the tap must still count.
  tapped_ = true;
}

void TouchButton::OnPointerUp(const ui::PointerEvent& e) { pointers_ &= ~Bit(e.pointer); }

void TouchButton::Contribute(ControlFrame& f) {
  Button b;
  if (!Resolve(b)) {
    // Contribute runs repeatedly, so warned_ limits the message to one per component.
    if (!warned_) log::Error("TouchButton \"{}\": unknown control \"{}\"", gameObject()->name(), control);
    warned_ = true;
    return;
  }
  if (pointers_) f.Hold(b);
  if (tapped_) f.Tap(b);
  // A tap goes into one frame only; a finger that stays down is carried on by Hold.
  tapped_ = false;
}

bool TouchButton::shownPressed() const {
  Button b;
  // Its own finger shows at once, without a look at Controls.
  if (held()) return true;
  auto* c = engine().FindService<Controls>();
  return c && Resolve(b) && c->GetButton(b);
}

void TouchButton::OnDraw(ui::UIDrawContext& ctx) {
  bool pressed = shownPressed();
  auto& lib = sprites::SpriteLibrary::Of(engine());
  const std::string& name = (pressed && pressedImageEnabled && !pressedSprite.empty()) ? pressedSprite : normalSprite;
  Rect r = ctx.rect;
  if (pressed) {
    float k = pressedScale;
    // Shrinks around the centre: with w = 100 and pressedScale 0.92, x moves by 4 and the width
    // becomes 92.
    r = {r.x + r.w * (1 - k) * 0.5f, r.y + r.h * (1 - k) * 0.5f, r.w * k, r.h * k};
  }
  // The locked tint wins over the pressed one.
  Color tint = locked ? Color{0.75f, 0.75f, 0.8f, 0.7f} : pressed && pressedImageEnabled ? Color{1.25f, 1.25f, 1.25f, 1} : Color::White();
  if (!name.empty()) ui::Image::DrawSprite(ctx.canvas, lib.Get(name), r, tint, locked);
}

void TouchButton::OnDrawOverlay(ui::UIDrawContext& ctx) {
  if (!locked) return;
  Rect r = ctx.rect;
  float s = std::min(r.w, r.h) * 0.46f;
  // On a 100 by 100 button s is 46 and the icon starts 43.7 before the right edge, so it sticks
  // out by 2.3.
  Rect icon{r.x + r.w - s * 0.95f, r.y + r.h - s * 0.95f, s, s};  // badge in the upper right
  ui::Image::DrawSprite(ctx.canvas, sprites::SpriteLibrary::Of(engine()).Get(lockSprite), icon, Color::White(), false);
}

void TouchStick::Reflect(FieldVisitor& v) {
  v("radius", radius);
  v("baseSize", baseSize);
  v("knobSize", knobSize);
  v("deadzone", deadzone);
  v("restPosition", restPosition);
  v("idleAlpha", idleAlpha);
  v("baseSprite", baseSprite);
  v("knobSprite", knobSprite);
  if (v.reading() && radius <= 0) v.Error("radius", "must be above 0");
}

void TouchStick::OnEnable() { Controls::Of(engine()).AddSource(this); }

void TouchStick::OnDisable() {
  pointer_ = -1;
  value_ = {};
  if (auto* c = engine().FindService<Controls>()) c->RemoveSource(this);
  UIElement::OnDisable();
}

void TouchStick::OnPointerDown(const ui::PointerEvent& e) {
  if (pointer_ >= 0) return;  // one thumb steers; other fingers are ignored here
  pointer_ = e.pointer;
  // The landing point becomes the centre, so the stick starts at zero and only movement from there
  // steers.
  center_ = rectTransform()->CanvasToLocal(e.position);
  knob_ = center_;
  value_ = {};
}

void TouchStick::OnPointerMove(const ui::PointerEvent& e) {
  if (e.pointer == pointer_) Follow(e.position);
}

void TouchStick::OnPointerUp(const ui::PointerEvent& e) {
  // Another finger lifting must not end the steering.
  if (e.pointer != pointer_) return;
  pointer_ = -1;
  value_ = {};
}

void TouchStick::Follow(Vector2 canvasPos) {
  Vector2 p = rectTransform()->CanvasToLocal(canvasPos);
  Vector2 d = p - center_;
  // Keeps the divisions below away from zero, whatever radius was set in code.
  const float r = std::max(1.0f, radius);
  float m = d.Magnitude();
  // Limits the knob to the circle while keeping its direction: with radius 90, a drag of (120, 0)
  // is scaled by 0.75 to (90, 0), which gives the value (1, 0).
  if (m > r) d = d * (r / m);
  knob_ = center_ + d;
  value_ = d / r;
  // The knob still follows the finger inside the deadzone; only the value is zeroed. With the
  // defaults (0.12 of 90) that covers drags shorter than 10.8. The value is not rescaled, so it
  // starts at about 0.12 once past the edge.
  if (value_.Magnitude() < deadzone) value_ = {};
}

void TouchStick::Contribute(ControlFrame& f) {
  // Without a finger the stick adds nothing, rather than writing zeros to the axes.
  if (pointer_ < 0) return;
  f.Axis(AxisId::Horizontal, value_.x);
  f.Axis(AxisId::Vertical, value_.y);
}

void TouchStick::OnDraw(ui::UIDrawContext& ctx) {
  auto& lib = sprites::SpriteLibrary::Of(engine());
  bool on = pointer_ >= 0;
  Vector2 c = on ? center_ : restPosition;
  Vector2 k = on ? knob_ : restPosition;
  if (!on) {
    // The idle stick follows the keyboard or pad so every source shows.
    if (auto* ctl = engine().FindService<Controls>())
      k = c + Vector2{ctl->GetAxis(AxisId::Horizontal), ctl->GetAxis(AxisId::Vertical)} * radius;
  }
  Color tint = on ? Color::White() : Color{1, 1, 1, idleAlpha};
  ui::Image::DrawSprite(ctx.canvas, lib.Get(baseSprite), {c.x - baseSize / 2, c.y - baseSize / 2, baseSize, baseSize}, tint,
                        false);
  // Drawn after the base so that the knob lies on top.
  ui::Image::DrawSprite(ctx.canvas, lib.Get(knobSprite), {k.x - knobSize / 2, k.y - knobSize / 2, knobSize, knobSize},
                        tint, false);
}

}  // namespace ink::input
