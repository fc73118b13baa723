#pragma once
// Clickable widgets. A Selectable shows normal / hover / pressed / disabled
// looks on its target graphic (tint, optional sprite swap, a small press
// scale); a Button runs its listeners on click; a Toggle flips on click.
// Keyboard and gamepad focus (UISystem) highlights one selectable with a ring;
// Submit() is what Enter / pad A does to it.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIElement.h"

namespace ink::ui {

class Graphic;
class Image;
class ToggleGroup;

class Selectable : public UIElement {
 public:
  enum class State : uint8_t { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // default: the node's own Graphic
  Color normalColor = Color::White();
  Color highlightedColor{1.08f, 1.08f, 1.08f, 1};
  Color pressedColor{0.78f, 0.78f, 0.82f, 1};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.8f};
  std::string normalSprite, pressedSprite;  // optional sprite swap on an Image target
  float pressedScale = 0.94f;
  // The name of the operation the widget runs ("OnStartGame"), for scripts and
  // UI dumps; set by whoever binds it. Empty: only its node name names it.
  std::string action;
  // Where keyboard focus lands first on its screen.
  bool defaultFocus = false;
  Color focusColor = Color::FromHex(0x6FE3FF);

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool acceptsPointer() const override { return true; }
  void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
  void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }

  bool IsInteractable() const { return interactable && GroupsAllowInteraction(); }
  // Enter / pad A on the focused widget: a click.
  virtual void Submit() {}
  void SetFocused(bool f) { focused_ = f; }
  bool focused() const { return focused_; }
  State state() const;
  // Applies the current look to the target now (LateUpdate does it each frame).
  void ApplyLook();

 protected:
  // The focus ring, drawn over the widget while it has keyboard focus.
  void DrawFocus(UIDrawContext& ctx);
  void OnDrawOverlay(UIDrawContext& ctx) override { DrawFocus(ctx); }
  bool hovered_ = false, pressed_ = false, focused_ = false;
  State shown_ = State::Normal;  // the look last applied; sprites swap only on a change
  bool shownOnce_ = false;
};

class Button : public Selectable {
 public:
  // Dimmed with a lock icon; clicks still arrive (the lock is only a look).
  bool locked = false;
  std::string lockSprite = "lock";

  void Reflect(FieldVisitor& v) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnDrawOverlay(UIDrawContext& ctx) override;

  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs the click as a pointer would (keyboard focus, tests, bots).
  void Click();
  void Submit() override { Click(); }

  // Called on every click of every button before its listeners (the click sound).
  static void SetClickHook(std::function<void(Button&)> hook);

 private:
  struct Listener { int id; std::function<void()> fn; };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

class Toggle : public Selectable {
 public:
  bool isOn = false;
  GameObject* checkmark = nullptr;   // shown while on
  ToggleGroup* group = nullptr;
  std::string onSprite, offSprite;   // optional sprite of the target Image by state

  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void OnPointerClick(const PointerEvent&) override;
  void Submit() override;
  void SetIsOn(bool on, bool notify = true);
  int AddListener(std::function<void(bool)> fn);
  void RemoveAllListeners() { listeners_.clear(); }

 private:
  void Show();
  std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
  int nextId_ = 1;
};

// At most one toggle of the group is on; with allowSwitchOff none may be.
class ToggleGroup : public UIElement {
 public:
  bool allowSwitchOff = false;
  void Reflect(FieldVisitor& v) override;
  void NotifyOn(Toggle* t);
  bool CanSwitchOff() const { return allowSwitchOff; }
};

}  // namespace ink::ui
