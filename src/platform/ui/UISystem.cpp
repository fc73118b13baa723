#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Controls.h"
#include "platform/ui/UICanvas.h"

namespace ink::ui {

UISystem& UISystem::Of(Engine& e) {
  if (auto* s = e.FindService<UISystem>()) return *s;
  UISystem& s = e.Service<UISystem>();
  input::Controls::Of(e).AddEventConsumer([&s](const input::InputQueue& q) { s.ProcessEvents(q); });
  return s;
}

void UISystem::AddCanvas(UICanvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::RemoveCanvas(UICanvas* c) {
  std::erase(canvases_, c);
  std::erase(sorted_, c);
}

const std::vector<UICanvas*>& UISystem::canvases() {
  sorted_ = canvases_;
  // The draw serial makes the order total, so sort needs no stable buffer.
  std::sort(sorted_.begin(), sorted_.end(), [](UICanvas* a, UICanvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->drawSerial() > b->drawSerial();
  });
  return sorted_;
}

GameObject* UISystem::Raycast(Vector2 p) {
  for (UICanvas* c : canvases())
    if (GameObject* hit = c->Raycast(p)) return hit;
  return nullptr;
}

template <class Pred> UIElement* UISystem::Climb(GameObject* from, Pred pred) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* el = ComponentCast<UIElement>(c.get()); el && !el->destroyed() && el->isActiveAndEnabled() && pred(el))
        return el;
  return nullptr;
}

UIElement* UISystem::PressTargetAt(Vector2 p) {
  for (UICanvas* c : canvases()) c->LayoutIfStale(true);
  return Climb(Raycast(p), [](UIElement* e) { return e->acceptsPointer(); });
}

void UISystem::Forget(UIElement* e) {
  for (auto& p : pointers_) {
    if (p.hover == e) p.hover = nullptr;
    if (p.press == e) p.press = nullptr;
    if (p.drag == e) { p.drag = nullptr; p.dragging = false; }
  }
}

bool UISystem::IsPointerOverUI(int pointer) const {
  for (auto& p : pointers_)
    if (p.id == pointer) return p.overUI;
  return false;
}

UISystem::Pointer& UISystem::P(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

PointerEvent UISystem::Ev(const Pointer& p, Vector2 delta) const {
  PointerEvent e;
  e.pointer = p.id;
  e.position = p.pos;
  e.pressPosition = p.pressPos;
  e.delta = delta;
  return e;
}

void UISystem::ProcessEvents(const input::InputQueue& queue) {
  // Fresh rects before the frame: lists and hit tests read them before drawing.
  bool pointer = false;
  for (auto& e : queue.events())
    if (e.type == input::EventType::PointerDown || e.type == input::EventType::PointerMove ||
        e.type == input::EventType::PointerUp || e.type == input::EventType::Wheel)
      pointer = true;
  for (UICanvas* c : canvases()) c->LayoutIfStale(pointer);
  for (auto& e : queue.events()) {
    switch (e.type) {
      case input::EventType::PointerDown: Down(P(e.pointer), e.position); break;
      case input::EventType::PointerMove: Move(P(e.pointer), e.position); break;
      case input::EventType::PointerUp: Up(P(e.pointer), e.position); break;
      case input::EventType::Wheel: Scroll(e.position, e.delta.y); break;
      default: break;
    }
  }
}

void UISystem::Hover(Pointer& p) {
  UIElement* now = Climb(Raycast(p.pos), [](UIElement* e) { return e->acceptsPointer(); });
  if (now == p.hover) return;
  if (p.hover) p.hover->OnPointerExit(Ev(p));
  p.hover = now;
  if (p.hover) p.hover->OnPointerEnter(Ev(p));
}

void UISystem::Down(Pointer& p, Vector2 pos) {
  if (p.down) Up(p, p.pos);  // a lost release: finish the old press first
  p.down = true;
  p.pos = p.pressPos = pos;
  if (p.id == 0) mousePos_ = pos;
  GameObject* hit = Raycast(pos);
  p.overUI = hit != nullptr;
  Hover(p);
  p.press = Climb(hit, [](UIElement* e) { return e->acceptsPointer(); });
  p.drag = Climb(hit, [](UIElement* e) { return e->acceptsDrag(); });
  p.dragging = false;
  if (p.press) p.press->OnPointerDown(Ev(p));
}

void UISystem::Move(Pointer& p, Vector2 pos) {
  Vector2 delta = pos - p.pos;
  p.pos = pos;
  if (p.id == 0) mousePos_ = pos;
  if (p.id == 0) Hover(p);  // only the mouse hovers
  if (!p.down) return;
  if (p.press) p.press->OnPointerMove(Ev(p, delta));
  if (p.drag && !p.dragging && (pos - p.pressPos).Magnitude() >= kDragThreshold) {
    p.dragging = true;
    // A press inside a dragged list is cancelled: no click.
    if (p.press && p.press != p.drag) {
      p.press->OnPointerUp(Ev(p));
      p.press = nullptr;
    }
    p.drag->OnBeginDrag(Ev(p, delta));
  }
  if (p.dragging && p.drag) p.drag->OnDrag(Ev(p, delta));
}

void UISystem::Up(Pointer& p, Vector2 pos) {
  Vector2 delta = pos - p.pos;
  p.pos = pos;
  if (!p.down) return;
  p.down = false;
  UIElement* press = p.press;
  p.press = nullptr;
  if (press) {
    press->OnPointerUp(Ev(p, delta));
    // A click needs the release over the same element that took the press.
    UIElement* under = Climb(Raycast(pos), [](UIElement* e) { return e->acceptsPointer(); });
    if (under == press && !p.dragging) press->OnPointerClick(Ev(p, delta));
  }
  if (p.dragging && p.drag) p.drag->OnEndDrag(Ev(p, delta));
  p.drag = nullptr;
  p.dragging = false;
  if (p.id != 0 && p.hover) {  // a lifted finger hovers nothing
    p.hover->OnPointerExit(Ev(p));
    p.hover = nullptr;
  }
}

void UISystem::Scroll(Vector2 pos, float amount) {
  Vector2 at = (pos.x == 0 && pos.y == 0) ? mousePos_ : pos;
  UIElement* t = Climb(Raycast(at), [](UIElement* e) { return e->acceptsScroll(); });
  if (!t) return;
  PointerEvent e;
  e.position = at;
  e.scroll = amount;
  t->OnScroll(e);
}

}  // namespace ink::ui
