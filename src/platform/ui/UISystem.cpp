/*
 * Turns the frame's input events into hook calls on UI elements and moves the keyboard and pad
 * focus. ProcessEvents lays out the canvases, then passes each event on: a raycast finds the
 * top-most node, and Climb walks up from it to the first element that takes that kind of event.
 * What a pointer hovers, presses and drags stays in its Pointer entry between events; Forget
 * clears those links and the focus when an element is disabled. Navigation uses the same raycast,
 * so it picks only selectables that a press at their centre would reach.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Controls.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

namespace ink::ui {

// The consumer is added only when the service is first created, so events are not handled twice.
// The lambda holds a reference to the service, which must outlive the consumer.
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

// Each call refills and re-sorts sorted_, and the result refers to that shared list.
// FocusCandidates loops over it while its raycasts call this again, which relies on the canvases
// and their sortingOrder staying unchanged meanwhile.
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

// Starts at the node itself and tries its components in order, then those of each ancestor, across
// canvas borders. A null start gives null.
template <class Pred> UIElement* UISystem::Climb(GameObject* from, Pred pred) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* el = dynamic_cast<UIElement*>(c.get()); el && !el->destroyed() && el->isActiveAndEnabled() && pred(el))
        return el;
  return nullptr;
}

UIElement* UISystem::PressTargetAt(Vector2 p) {
  for (UICanvas* c : canvases()) c->Layout();
  return Climb(Raycast(p), [](UIElement* e) { return e->acceptsPointer(); });
}

// Drops the links without calling the exit, up, end-drag or SetFocused hooks, so an element cannot
// count on those once it is disabled.
void UISystem::Forget(UIElement* e) {
  if (focus_ && static_cast<UIElement*>(focus_) == e) focus_ = nullptr;
  for (auto& p : pointers_) {
    if (p.hover == e) p.hover = nullptr;
    if (p.press == e) p.press = nullptr;
    if (p.drag == e) { p.drag = nullptr; p.dragging = false; }
  }
}

// Reports the hit stored by the last Down; moves and releases do not change it, and an unknown
// pointer gives false.
bool UISystem::IsPointerOverUI(int pointer) const {
  for (auto& p : pointers_)
    if (p.id == pointer) return p.overUI;
  return false;
}

// A new id grows the vector, so a returned reference holds only until the next new pointer is
// added.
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
  // Fresh rects every frame: lists and hit tests read them before drawing.
  for (UICanvas* c : canvases()) c->Layout();
  for (auto& e : queue.events()) {
    switch (e.type) {
      case input::EventType::PointerDown: Down(P(e.pointer), e.position); break;
      case input::EventType::PointerMove: Move(P(e.pointer), e.position); break;
      case input::EventType::PointerUp: Up(P(e.pointer), e.position); break;
      case input::EventType::Wheel: Scroll(e.position, e.delta.y); break;
      case input::EventType::KeyDown:
      case input::EventType::PadButtonDown:
      case input::EventType::PadAxis: Navigate(e); break;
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
  SetFocus(nullptr);  // pointing and focusing do not mix
  p.down = true;
  p.pos = p.pressPos = pos;
  if (p.id == 0) mousePos_ = pos;
  GameObject* hit = Raycast(pos);
  p.overUI = hit != nullptr;
  Hover(p);
  // Press and drag are looked up separately from the same hit: for a button inside a list that
  // accepts drags, press is the button and drag is the list.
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
  // Moving from (100, 100) to (106, 108) covers exactly 10 units and starts the drag. OnDrag then
  // follows OnBeginDrag within the same move.
  if (p.drag && !p.dragging && (pos - p.pressPos).Magnitude() >= kDragThreshold) {
    p.dragging = true;
    // A press inside a dragged list is cancelled: no click.
    if (p.press && p.press != p.drag) {
      p.press->OnPointerUp(Ev(p));
      p.press = nullptr;
    }
    p.drag->OnBeginDrag(Ev(p, delta));
  }
  // p.drag is checked again because OnBeginDrag may disable the element, and Forget then clears
  // it.
  if (p.dragging && p.drag) p.drag->OnDrag(Ev(p, delta));
}

// A release away from the pressed element still sends OnPointerUp, but no click. An element that
// takes both press and drag keeps its press through the drag, and the dragging flag then holds
// back its click.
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
  // A position of (0, 0) is taken as not given and replaced by the mouse's last place.
  Vector2 at = (pos.x == 0 && pos.y == 0) ? mousePos_ : pos;
  UIElement* t = Climb(Raycast(at), [](UIElement* e) { return e->acceptsScroll(); });
  if (!t) return;
  PointerEvent e;
  e.position = at;
  e.scroll = amount;
  t->OnScroll(e);
}

// ---- Focus

namespace {
bool NavigationAllowed(Selectable* s, const UICanvas* canvas) {
  if (canvas->navigation) return true;
  for (Transform* t = s->transform(); t; t = t->parent())
    if (auto* g = t->gameObject()->GetComponent<NavigationGroup>(); g && g->enabled()) return true;
  return false;
}

// Lists parents before children and siblings in order. Nested canvases are left out because
// FocusCandidates visits them as canvases of their own.
void Collect(GameObject* go, std::vector<Selectable*>& out) {
  if (!go->activeInHierarchy() || go->GetComponent<UICanvas>()) return;
  for (auto& c : go->components())
    if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !s->destroyed() && s->enabled()) out.push_back(s);
  for (Transform* ch : go->transform()->children()) Collect(ch->gameObject(), out);
}

Vector2 Centre(Selectable* s) { return s->rectTransform()->canvasRect().Center(); }
}  // namespace

void UISystem::SetFocus(Selectable* s) {
  if (focus_ == s) return;
  if (focus_) focus_->SetFocused(false);
  focus_ = s;
  if (focus_) focus_->SetFocused(true);
}

// Only the centre counts: a half-covered button stays reachable while its centre is free, and a
// row scrolled out of a clipping parent is not. The rects must be up to date.
bool UISystem::Reachable(Selectable* s) {
  if (!s || s->destroyed() || !s->isActiveAndEnabled() || !s->IsInteractable()) return false;
  const Vector2 c = Centre(s);
  if (c.x < 0 || c.y < 0 || c.x > UICanvas::kRefWidth || c.y > UICanvas::kRefHeight) return false;
  // What a click at its centre would reach: not hidden under a dialog or a cover.
  return Climb(Raycast(c), [](UIElement* e) { return e->acceptsPointer(); }) == s;
}

void UISystem::FocusCandidates(std::vector<Selectable*>& out) {
  out.clear();
  std::vector<Selectable*> all;
  for (UICanvas* c : canvases()) {
    if (!c->isActiveAndEnabled()) continue;
    c->Layout();
    all.clear();
    for (Transform* ch : c->transform()->children()) Collect(ch->gameObject(), all);
    for (Selectable* s : all)
      if (NavigationAllowed(s, c) && Reachable(s)) out.push_back(s);
  }
}

Selectable* UISystem::FirstCandidate(const std::vector<Selectable*>& c) const {
  for (Selectable* s : c)
    if (s->defaultFocus) return s;
  // Otherwise the top-left one, reading order.
  Selectable* best = nullptr;
  for (Selectable* s : c) {
    if (!best) { best = s; continue; }
    // Centres within 20 units in height count as one row. Of (300, 500) and (100, 490) the second
    // wins, being further left; of (300, 500) and (100, 460) the first wins, being higher.
    Vector2 a = Centre(s), b = Centre(best);
    if (a.y > b.y + 20 || (std::abs(a.y - b.y) <= 20 && a.x < b.x)) best = s;
  }
  return best;
}

bool UISystem::MoveFocus(Vector2 dir) {
  std::vector<Selectable*> c;
  FocusCandidates(c);
  if (c.empty()) {
    SetFocus(nullptr);
    return false;
  }
  if (!focus_ || std::find(c.begin(), c.end(), focus_) == c.end()) {
    SetFocus(FirstCandidate(c));
    return true;
  }
  const Vector2 from = Centre(focus_);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : c) {
    if (s == focus_) continue;
    Vector2 v = Centre(s) - from;
    // For a unit dir, along is the distance ahead and across the distance to the side. Going
    // right, a button at (200, 0) from here scores 200 and one at (100, 60) scores 100 + 150 =
    // 250, so the first wins. Equal scores keep the earlier candidate.
    float along = v.x * dir.x + v.y * dir.y;
    if (along <= 1) continue;
    float across = std::abs(v.x * dir.y - v.y * dir.x);
    // Straight ahead beats diagonal: a button in line wins over a nearer one off to the side.
    float score = along + across * 2.5f;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  // With nothing ahead the focus stays where it is.
  if (best) SetFocus(best);
  return best != nullptr;
}

// Candidates are gathered afresh at the moment of the press; the result is true only when Submit
// ran.
bool UISystem::SubmitFocus() {
  std::vector<Selectable*> c;
  FocusCandidates(c);
  if (!focus_ || std::find(c.begin(), c.end(), focus_) == c.end()) {
    // Nothing focused, or the focus went under a dialog: show where it is now, press nothing.
    SetFocus(c.empty() ? nullptr : FirstCandidate(c));
    return false;
  }
  focus_->Submit();
  return true;
}

void UISystem::Navigate(const input::Event& e) {
  using input::EventType;
  const std::string& k = e.key;
  if (e.type == EventType::PadAxis) {
    // The stick steps once each time it is pushed past half way.
    float& last = k == "leftx" ? stickX_ : k == "lefty" ? stickY_ : stickX_;
    if (k != "leftx" && k != "lefty") return;
    // Only crossing 0.5 steps: 0.3 to 0.7 moves once, 0.7 to 0.9 does not, and a value below 0.5
    // must come before the next step.
    const bool was = std::abs(last) >= 0.5f, now = std::abs(e.value) >= 0.5f;
    last = e.value;
    if (!was && now) {
      if (k == "leftx") MoveFocus({e.value > 0 ? 1.0f : -1.0f, 0});
      else MoveFocus({0, e.value > 0 ? -1.0f : 1.0f});  // SDL's stick y grows downward
    }
    return;
  }
  // Key repeats keep moving the focus, while submitting ignores them, so a held Enter presses
  // once.
  const bool key = e.type == EventType::KeyDown;
  if ((key && k == "up") || (!key && k == "dpup")) MoveFocus({0, 1});
  else if ((key && k == "down") || (!key && k == "dpdown")) MoveFocus({0, -1});
  else if ((key && k == "left") || (!key && k == "dpleft")) MoveFocus({-1, 0});
  else if ((key && k == "right") || (!key && k == "dpright")) MoveFocus({1, 0});
  else if (((key && (k == "return" || k == "keypad enter" || k == "space")) || (!key && k == "a")) && !e.repeat)
    SubmitFocus();
}

}  // namespace ink::ui
