#pragma once
// Base of every UI widget component: drawing hooks called by the UICanvas in
// hierarchy order, and pointer hooks called by the UI event system.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/gfx/Canvas.h"

namespace ink::ui {

class RectTransform;

struct UIDrawContext {
  gfx::Canvas& canvas;
  Rect rect;          // the node's rect in its local units (current canvas transform)
  float alpha = 1;    // accumulated CanvasGroup alpha (already set on the canvas)
};

struct PointerEvent {
  int pointer = 0;        // 0 = mouse, touches 1..n
  Vector2 position;       // canvas units
  Vector2 delta;          // since the last event of this pointer
  Vector2 pressPosition;  // where it went down
  float scroll = 0;       // wheel: > 0 scrolls up
};

class UIElement : public Component {
 public:
  // Hit by pointers where the node's rect is (graphics default to true).
  bool raycastTarget = false;

  virtual void OnDraw(UIDrawContext&) {}
  virtual void OnDrawOverlay(UIDrawContext&) {}  // after the children
  virtual bool clipsChildren() const { return false; }
  // Called by the layout pass with this node's rect, before its children are placed.
  virtual void BeforeLayoutChildren(Rect) {}

  // Which pointer events the element takes; the event system walks up from
  // the node under the pointer to the first element that takes each kind.
  virtual bool acceptsPointer() const { return false; }
  virtual bool acceptsDrag() const { return false; }
  virtual bool acceptsScroll() const { return false; }
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerMove(const PointerEvent&) {}  // while pressed by this element
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}

  RectTransform* rectTransform();
  // False when a CanvasGroup above (or on) this node is not interactable.
  bool GroupsAllowInteraction() const;

  void Awake() override;
  // Subclasses that override OnDisable call this: the event system forgets the element.
  void OnDisable() override;

 private:
  RectTransform* rt_ = nullptr;
};

}  // namespace ink::ui
