/*
 * Turns anchors, pivot, offset and size into a rect inside the parent, and works backwards from
 * edge offsets and to canvas bounds. Place computes a node's size and pivot point; the layout pass
 * stores its result through SetLayout, and canvasRect reads that stored rect and matrix. Edits
 * made here outside Reflect go through the setters, which report a layout change only when a value
 * differs.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::ui {

REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
  // Shorthands: "stretch": true fills the parent; "size" is sizeDelta.
  if (v.reading()) {
    auto& n = v.node();
    if (auto it = n.find("stretch"); it != n.end()) {
      if (!it->is_boolean()) v.Error("stretch", "expected true or false");
      else if (it->get<bool>()) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        if (!n.contains("sizeDelta")) sizeDelta = {0, 0};
      }
    }
  }
  v.AllowKey("stretch");
  // Read after stretch, so size wins over the zero that stretch may have set.
  v("size", sizeDelta);
}

RectTransform::Placement RectTransform::Place(Rect pr) const {
  Vector2 amin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
  Vector2 amax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
  // In a parent 200 wide at x 0, anchors 0 to 1, sizeDelta -20 and pivot 0.5 give width 180 and
  // pivot x 100.
  Vector2 size{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
  Vector2 p{amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x,
            amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
  return {p, size};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  SetSizeDelta(sizeDelta - d);
  // Keeps the opposite corner still: with pivot 0.5 and size 100, moving the min edge by 10 leaves
  // size 90 and shifts the position by 5.
  SetAnchoredPosition(anchoredPosition + Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  SetSizeDelta(sizeDelta + d);
  SetAnchoredPosition(anchoredPosition + Vector2{d.x * pivot.x, d.y * pivot.y});
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

Rect RectTransform::canvasRect() const {
  // All four corners are needed, since rotation can make any of them the extreme.
  Vector2 c[4] = {{rect_.x, rect_.y}, {rect_.x + rect_.w, rect_.y}, {rect_.x, rect_.y + rect_.h},
                  {rect_.x + rect_.w, rect_.y + rect_.h}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& p : c) {
    Vector3 q = toCanvas_.Apply(Vector3(p));
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  auto* rt = go->AddComponent<RectTransform>();
  rt->Stretch();
  return rt;
}

}  // namespace ink::ui
