#pragma once
// On-screen controls: a floating stick that appears where the thumb lands
// inside its zone, and round buttons. Both take several pointers at once
// (mouse and touches) and feed the named controls.
#include <string>

#include "platform/input/Controls.h"
#include "platform/ui/UIElement.h"

namespace ink::input {

class TouchButton : public ui::UIElement, public ControlSource {
 public:
  std::string control;                      // the button it presses (a name of the layout)
  std::string normalSprite;                 // neutral image (empty: none)
  std::string pressedSprite;                // pressed image (empty: the neutral one, brightened)
  std::string lockSprite = "lock";
  bool pressedImageEnabled = true;          // off while locked (LockInput)
  bool locked = false;                      // dimmed with a lock icon; presses still count
  float pressedScale = 0.92f;

  TouchButton() { raycastTarget = true; }
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDraw(ui::UIDrawContext& ctx) override;
  void OnDrawOverlay(ui::UIDrawContext& ctx) override;
  bool acceptsPointer() const override { return true; }
  void OnPointerDown(const ui::PointerEvent& e) override;
  void OnPointerUp(const ui::PointerEvent& e) override;
  void Contribute(ControlFrame& f) override;

  // The lock look: the neutral image becomes the lock sprite (or back).
  void SetLocked(bool on) { locked = on; pressedImageEnabled = !on; }
  bool held() const { return pointers_ != 0; }
  // Pressed by any source this frame (the look follows keyboard and pad too).
  bool shownPressed() const;

 private:
  bool Resolve(Button& b) const { return ParseButton(control, b); }
  uint64_t pointers_ = 0;  // bit per pointer id holding it
  bool tapped_ = false;
  bool warned_ = false;
};

class TouchStick : public ui::UIElement, public ControlSource {
 public:
  float radius = 90;          // knob travel for a full axis value
  float baseSize = 220;
  float knobSize = 110;
  float deadzone = 0.12f;
  Vector2 restPosition{0, 0}; // where the idle stick is shown (zone-local; the zone's centre by default)
  float idleAlpha = 0.45f;
  std::string baseSprite = "stick_base";
  std::string knobSprite = "stick_knob";

  TouchStick() { raycastTarget = true; }
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDraw(ui::UIDrawContext& ctx) override;
  bool acceptsPointer() const override { return true; }
  void OnPointerDown(const ui::PointerEvent& e) override;
  void OnPointerMove(const ui::PointerEvent& e) override;
  void OnPointerUp(const ui::PointerEvent& e) override;
  void Contribute(ControlFrame& f) override;

  Vector2 value() const { return value_; }
  bool active() const { return pointer_ >= 0; }
  Vector2 center() const { return center_; }

 private:
  void Follow(Vector2 canvasPos);
  int pointer_ = -1;
  Vector2 center_, knob_, value_;
};

}  // namespace ink::input
