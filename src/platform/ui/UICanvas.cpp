/*
 * Walks a UI tree in three passes: layout, drawing and pointer hit tests. Layout runs from the top
 * down and stores a rect and a matrix to canvas space in each RectTransform; drawing and hit tests
 * read those, so a layout must have run first. Draw runs one itself, while Raycast leaves that to
 * its caller. Each pass stops at inactive nodes and nested canvases. A canvas registers with
 * UISystem while enabled, and UIElement::OnDisable takes an element out of that system's pointer
 * and focus state.
 */
#include "platform/ui/UICanvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace ink::ui {

REGISTER_COMPONENT(UICanvas);
REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Reflect(FieldVisitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
}

RectTransform* UIElement::rectTransform() {
  if (!rt_ || rt_->destroyed()) rt_ = RectTransform::Of(gameObject());
  return rt_;
}

// Walks to the root without stopping at a nested canvas, so a non-interactable group above such a
// canvas blocks the elements inside it too.
bool UIElement::GroupsAllowInteraction() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

void UIElement::Awake() { rectTransform(); }

// FindService, unlike UISystem::Of, does not create the system, so disabling an element cannot
// bring it into being.
void UIElement::OnDisable() {
  if (auto* s = engine().FindService<UISystem>()) s->Forget(this);
}

REGISTER_COMPONENT(NavigationGroup);

void UICanvas::Reflect(FieldVisitor& v) {
  v("sortingOrder", sortingOrder);
  v("navigation", navigation, FieldOpt::Optional);
}

void UICanvas::OnEnable() {
  Drawable::OnEnable();
  UISystem::Of(engine()).AddCanvas(this);
}

void UICanvas::OnDisable() {
  Drawable::OnDisable();
  if (auto* s = engine().FindService<UISystem>()) s->RemoveCanvas(this);
}

void UICanvas::Layout() {
  Affine2D id;
  Rect r = rect();
  for (auto* ch : transform()->children()) LayoutNode(ch->gameObject(), id, r);
}

void UICanvas::LayoutNode(GameObject* go, const Affine2D& parentToCanvas, Rect parentRect) {
  // A nested canvas lays out, draws and takes pointers on its own (with its own sorting order).
  if (!go->activeInHierarchy() || go->GetComponent<UICanvas>()) return;
  RectTransform* rt = RectTransform::Of(go);
  auto place = rt->Place(parentRect);
  Transform* tr = go->transform();
  // localPosition shifts the node from its anchored place: a pivot at (100, 50) with an offset of
  // (0, -40) lands at (100, 10). Children follow, since their matrices build on this one.
  Vector3 off = tr->localPosition();
  Vector3 sc = tr->localScale() * rt->lookScale;
  Affine2D local = Affine2D::TRS({place.pivotPosition.x + off.x, place.pivotPosition.y + off.y, 0}, tr->localRotation(),
                                 {sc.x, sc.y, 1});
  Affine2D toCanvas = parentToCanvas * local;
  // The origin is the node's pivot: with pivot (0.5, 0.5) and size 200x100 the rect is (-100, -50,
  // 200, 100). Children are placed against this same rect.
  Rect r{-rt->pivot.x * place.size.x, -rt->pivot.y * place.size.y, place.size.x, place.size.y};
  rt->SetLayout(r, toCanvas);
  // Layout groups and lists place their children before those are laid out.
  for (auto& c : go->components())
    if (auto* el = dynamic_cast<UIElement*>(c.get()); el && !el->destroyed() && el->enabled()) el->BeforeLayoutChildren(r);
  for (size_t i = 0; i < tr->children().size(); ++i) LayoutNode(tr->children()[i]->gameObject(), toCanvas, r);
}

void UICanvas::Draw(gfx::Canvas& canvas) {
  Layout();
  Affine2D base = canvas.transform();
  for (size_t i = 0; i < transform()->children().size(); ++i)
    DrawNode(canvas, transform()->children()[i]->gameObject(), base, 1.0f);
  canvas.SetTransform(base);
  canvas.SetAlpha(1);
}

void UICanvas::DrawNode(gfx::Canvas& canvas, GameObject* go, const Affine2D& base, float alpha) {
  if (!go->activeInHierarchy() || go->GetComponent<UICanvas>()) return;
  RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt) return;  // not laid out yet (added this frame)
  // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Near zero the whole subtree is skipped
  // and none of its draw hooks run.
  if (auto* g = go->GetComponent<CanvasGroup>()) alpha *= math::Clamp01(g->alpha);
  if (alpha <= 0.002f) return;
  Affine2D m = base * rt->localToCanvas();
  UIDrawContext ctx{canvas, rt->rect(), alpha};
  bool clip = false;
  const auto& comps = go->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    auto* el = dynamic_cast<UIElement*>(comps[i].get());
    if (!el || el->destroyed() || !el->enabled()) continue;
    // Set again for each element, since the previous OnDraw may have changed the canvas state.
    canvas.SetTransform(m);
    canvas.SetAlpha(alpha);
    canvas.SetBlend(gfx::Blend::Alpha);
    el->OnDraw(ctx);
    clip = clip || el->clipsChildren();
  }
  // Pushed after the node's own OnDraw calls and popped before its overlays, so this clip cuts
  // only the children.
  if (clip) {
    canvas.SetTransform(m);
    canvas.PushClip(rt->rect());
  }
  const auto& kids = go->transform()->children();
  for (size_t i = 0; i < kids.size(); ++i) DrawNode(canvas, kids[i]->gameObject(), base, alpha);
  if (clip) {
    canvas.SetTransform(m);
    canvas.PopClip();
  }
  for (size_t i = 0; i < comps.size(); ++i) {
    auto* el = dynamic_cast<UIElement*>(comps[i].get());
    if (!el || el->destroyed() || !el->enabled()) continue;
    canvas.SetTransform(m);
    canvas.SetAlpha(alpha);
    canvas.SetBlend(gfx::Blend::Alpha);
    el->OnDrawOverlay(ctx);
  }
}

GameObject* UICanvas::Raycast(Vector2 p) {
  if (!isActiveAndEnabled()) return nullptr;
  const auto& kids = transform()->children();
  for (size_t i = kids.size(); i-- > 0;)
    if (GameObject* hit = RaycastNode(kids[i]->gameObject(), p)) return hit;
  return nullptr;
}

// Children are asked before the node, last sibling first, because they draw over it. Alpha plays
// no part: a faded-out subtree still takes hits unless a CanvasGroup turns blocksRaycasts off.
GameObject* UICanvas::RaycastNode(GameObject* go, Vector2 p) {
  if (!go->activeInHierarchy() || go->GetComponent<UICanvas>()) return nullptr;
  if (auto* g = go->GetComponent<CanvasGroup>(); g && !g->blocksRaycasts) return nullptr;
  RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt) return nullptr;
  bool inside = rt->ContainsCanvasPoint(p);
  bool clips = false, target = false;
  for (auto& c : go->components())
    if (auto* el = dynamic_cast<UIElement*>(c.get()); el && !el->destroyed() && el->enabled()) {
      clips = clips || el->clipsChildren();
      target = target || el->raycastTarget;
    }
  // Without clipping, children may stick out of the parent and still be hit; with it, a point
  // outside the rect rules out the whole subtree.
  if (!clips || inside) {
    const auto& kids = go->transform()->children();
    for (size_t i = kids.size(); i-- > 0;)
      if (GameObject* hit = RaycastNode(kids[i]->gameObject(), p)) return hit;
  }
  return (target && inside) ? go : nullptr;
}

}  // namespace ink::ui
