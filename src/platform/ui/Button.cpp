/*
 * Turns pointer and focus flags into a look, and clicks into listener calls. Each LateUpdate a
 * selectable works out its state from those flags and writes tint, sprite and press scale to its
 * target. For both buttons and toggles, a pointer click and a keyboard Submit end in the same
 * method, which checks that the widget may act before it runs callbacks. A toggle turning on tells
 * its group, which turns the others off through the same setter.
 */
#include "platform/ui/Button.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ink::ui {

REGISTER_COMPONENT(Button);
REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

namespace {
// A function-local static is built on first use, so the hook can be set at any point of start-up.
// One hook serves every button.
std::function<void(Button&)>& ClickHook() {
  static std::function<void(Button&)> hook;
  return hook;
}
}  // namespace

void Selectable::Reflect(FieldVisitor& v) {
  v("interactable", interactable);
  v.Ref("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("normalSprite", normalSprite);
  v("pressedSprite", pressedSprite);
  v("pressedScale", pressedScale);
  v("action", action, FieldOpt::Optional);
  v("defaultFocus", defaultFocus, FieldOpt::Optional);
  v("focusColor", focusColor, FieldOpt::Optional);
}

void Selectable::Awake() {
  UIElement::Awake();
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Cleared here so the widget does not come back highlighted or pressed when it is enabled again.
  hovered_ = pressed_ = focused_ = false;
  UIElement::OnDisable();
}

Selectable::State Selectable::state() const {
  // The order is the priority: a held button whose group stops interaction shows Disabled, not
  // Pressed.
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_ || focused_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyLook() {
  State s = state();
  if (targetGraphic && !targetGraphic->destroyed()) {
    targetGraphic->stateTint = s == State::Pressed       ? pressedColor
                               : s == State::Highlighted ? highlightedColor
                               : s == State::Disabled    ? disabledColor
                                                         : normalColor;
    // Swapped only when the state changes, so code may set the sprite itself.
    auto* img = dynamic_cast<Image*>(targetGraphic);
    if (img && (!shownOnce_ || s != shown_)) {
      // The normal sprite returns on the first look or when leaving Pressed. Going from Normal to
      // Highlighted therefore keeps a sprite set by code.
      if (s == State::Pressed && !pressedSprite.empty()) img->sprite = pressedSprite;
      else if ((!shownOnce_ || shown_ == State::Pressed) && !normalSprite.empty()) img->sprite = normalSprite;
    }
  }
  // Stored after the sprite test, which needs the previous state.
  shown_ = s;
  shownOnce_ = true;
  rectTransform()->lookScale = s == State::Pressed ? pressedScale : 1.0f;
}

void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::DrawFocus(UIDrawContext& ctx) {
  if (!focused_) return;
  const Rect r = ctx.rect;
  const bool round = std::abs(r.w - r.h) < 6;
  const float grow = 7;
  const Rect ring{r.x - grow, r.y - grow, r.w + grow * 2, r.h + grow * 2};
  // A 100x100 widget gets a ring 114 wide with radius 57, a circle; a 200x60 one gets a ring 74
  // high with its radius capped at 26.
  const float radius = round ? ring.w * 0.5f : std::min(ring.h * 0.5f, 26.0f);
  // A soft pulse, on real time so it also shows while the game is paused.
  const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(engine().time().unscaledTime) * 6.0f);
  // The pulse runs between 0.5 and 1, so this outer halo's alpha moves between 0.15 and 0.3.
  ctx.canvas.StrokeRoundedRect({ring.x - 5, ring.y - 5, ring.w + 10, ring.h + 10}, radius + 5, 10,
                               focusColor.WithAlpha(0.3f * pulse));
  ctx.canvas.StrokeRoundedRect(ring, radius, 6, focusColor.WithAlpha(pulse));
  ctx.canvas.StrokeRoundedRect({ring.x + 4, ring.y + 4, ring.w - 8, ring.h - 8}, std::max(0.0f, radius - 4), 2,
                               Color::White().WithAlpha(0.8f * pulse));
}

void Button::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v("locked", locked);
  v("lockSprite", lockSprite);
}

void Button::SetClickHook(std::function<void(Button&)> hook) { ClickHook() = std::move(hook); }

int Button::AddListener(std::function<void()> fn) {
  // Ids start at 1 and are not reused, so a stale id removes nothing.
  listeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}

void Button::RemoveListener(int id) { std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; }); }

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Click() {
  // Checked once, before the hook: a listener that disables the button does not stop the ones
  // after it.
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  if (auto& hook = ClickHook()) hook(*this);
  // Copy: a listener may add or remove listeners, or hide this button.
  auto copy = listeners_;
  for (auto& l : copy) {
    // Destroying the button ends the run, but a listener removed during the click still runs from
    // the copy.
    if (destroyed()) break;
    if (l.fn) l.fn();
  }
}

void Button::OnDrawOverlay(UIDrawContext& ctx) {
  DrawFocus(ctx);
  if (!locked) return;
  Rect r = ctx.rect;
  float rad = std::min(r.w, r.h) * 0.5f;
  ctx.canvas.FillRoundedRect(r, rad * 0.4f, Color{0.02f, 0.02f, 0.06f, 0.55f});
  float s = std::min(r.w, r.h) * 0.5f;
  // The icon's side is half the shorter side, centred: on 100x60 it is 30, offset by 35 and 15.
  Rect icon{r.x + (r.w - s) * 0.5f, r.y + (r.h - s) * 0.5f, s, s};
  Image::DrawSprite(ctx.canvas, sprites::SpriteLibrary::Of(engine()).Get(lockSprite), icon, Color::White(), false);
}

void Toggle::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v("isOn", isOn);
  v.Ref("checkmark", checkmark);
  v.Ref("group", group);
  v("onSprite", onSprite);
  v("offSprite", offSprite);
}

void Toggle::Start() { Show(); }

void Toggle::OnPointerClick(const PointerEvent&) { Submit(); }

void Toggle::Submit() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  // Stops the user from turning off the group's active toggle; SetIsOn called from code skips this
  // test.
  if (isOn && group && !group->CanSwitchOff()) return;
  SetIsOn(!isOn);
}

int Toggle::AddListener(std::function<void(bool)> fn) {
  listeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn) return;
  isOn = on;
  // The others go off, and their listeners run, before this toggle's own, even when notify is
  // false. Turning off does not call NotifyOn, so this cannot recurse.
  if (on && group) group->NotifyOn(this);
  Show();
  if (!notify) return;
  auto copy = listeners_;
  for (auto& [id, fn] : copy)
    if (fn) fn(isOn);
}

void Toggle::Show() {
  if (checkmark) checkmark->SetActive(isOn);
  if (auto* img = dynamic_cast<Image*>(targetGraphic)) {
    const std::string& s = isOn ? onSprite : offSprite;
    if (!s.empty()) img->sprite = s;
  }
}

void ToggleGroup::Reflect(FieldVisitor& v) { v("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::NotifyOn(Toggle* t) {
  std::vector<Toggle*> all;
  Engine& e = engine();
  // The group keeps no member list; membership is read from each toggle's group pointer.
  e.FindObjectsOfType<Toggle>(all, true);
  for (auto* o : all)
    if (o != t && o->group == this && o->isOn) o->SetIsOn(false);
}

}  // namespace ink::ui
