/*
 * Computes positions for a node's active children before they are laid out themselves. Row and
 * column groups make two passes, one to total the preferred sizes and one to place; the grid
 * counts children and gives them a fixed cell size. Free space is split by the alignment factors,
 * and Put then writes the result into each child's rect transform. Y grows upwards, so columns and
 * grids start at the top edge and subtract.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

INK_ENUM_NAMES(ink::ui::ChildAlignment, {ink::ui::ChildAlignment::UpperLeft, "UpperLeft"},
               {ink::ui::ChildAlignment::UpperCenter, "UpperCenter"}, {ink::ui::ChildAlignment::UpperRight, "UpperRight"},
               {ink::ui::ChildAlignment::MiddleLeft, "MiddleLeft"}, {ink::ui::ChildAlignment::MiddleCenter, "MiddleCenter"},
               {ink::ui::ChildAlignment::MiddleRight, "MiddleRight"}, {ink::ui::ChildAlignment::LowerLeft, "LowerLeft"},
               {ink::ui::ChildAlignment::LowerCenter, "LowerCenter"}, {ink::ui::ChildAlignment::LowerRight, "LowerRight"})

namespace ink::ui {

REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);
REGISTER_COMPONENT(GridLayoutGroup);

void LayoutGroup::Reflect(FieldVisitor& v) {
  v("padding", padding);
  v("paddingLeft", paddingLeft);
  v("paddingRight", paddingRight);
  v("paddingTop", paddingTop);
  v("paddingBottom", paddingBottom);
  v("spacing", spacing);
  v("childAlignment", childAlignment);
}

Rect LayoutGroup::Inner(Rect r) const {
  float l = Pad(paddingLeft), rt = Pad(paddingRight), t = Pad(paddingTop), b = Pad(paddingBottom);
  // The lower-left corner moves by the left and bottom padding. Padding larger than the rect gives
  // a size of 0, not a negative one.
  return {r.x + l, r.y + b, std::max(0.0f, r.w - l - rt), std::max(0.0f, r.h - t - b)};
}

Vector2 LayoutGroup::AlignFactors() const {
  // Relies on the enum being listed row by row, three to a row: LowerCenter is 7, so x is 1 * 0.5
  // = 0.5 and y is 1 - 2 * 0.5 = 0.
  int i = static_cast<int>(childAlignment);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

void LayoutGroup::Put(GameObject* child, Rect parent, Rect at) {
  RectTransform* rt = RectTransform::Of(child);
  // With both anchors on the parent's lower-left corner, the position is the pivot's offset from
  // there: a child 100 wide placed at 20 with pivot 0.5 gets 70.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->sizeDelta = {at.w, at.h};
  rt->anchoredPosition = {at.x - parent.x + rt->pivot.x * at.w, at.y - parent.y + rt->pivot.y * at.h};
}

namespace {
template <class F> void ForActiveChildren(Transform* t, F f) {
  for (auto* c : t->children())
    if (c->gameObject()->activeSelf()) f(c->gameObject());
}
Vector2 ChildSize(GameObject* g) {
  auto* rt = RectTransform::Of(g);
  // A negative x means not measured yet. The size is kept because Put overwrites anchors and
  // sizeDelta; reading those again would take a stretched size as the child's own and grow it on
  // each pass.
  if (rt->preferredSize.x < 0) {
    // A child stretched along an axis has no size of its own there: use the current one.
    rt->preferredSize = {rt->anchorMin.x == rt->anchorMax.x ? rt->sizeDelta.x : rt->rect().w,
                         rt->anchorMin.y == rt->anchorMax.y ? rt->sizeDelta.y : rt->rect().h};
  }
  return rt->preferredSize;
}
}  // namespace

void HorizontalLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
}

void VerticalLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
}

void HorizontalLayoutGroup::BeforeLayoutChildren(Rect r) {
  Rect in = Inner(r);
  int n = 0;
  float total = 0;
  ForActiveChildren(transform(), [&](GameObject* g) { ++n; total += ChildSize(g).x; });
  // Also guards the division by n below.
  if (n == 0) return;
  total += spacing * static_cast<float>(n - 1);
  // Inner width 300 with children of 100 and 80 and spacing 20 totals 200, so each child gains 50.
  // When the children overflow, extra is 0 and they keep their size.
  float extra = childForceExpandWidth ? std::max(0.0f, in.w - total) / static_cast<float>(n) : 0;
  if (childForceExpandWidth) total = std::max(total, in.w);
  Vector2 a = AlignFactors();
  float x = in.x + (in.w - total) * a.x;
  ForActiveChildren(transform(), [&](GameObject* g) {
    Vector2 s = ChildSize(g);
    s.x += extra;
    if (childForceExpandHeight) s.y = in.h;
    float y = in.y + (in.h - s.y) * a.y;
    Put(g, r, {x, y, s.x, s.y});
    x += s.x + spacing;
  });
}

void VerticalLayoutGroup::BeforeLayoutChildren(Rect r) {
  Rect in = Inner(r);
  int n = 0;
  float total = 0;
  ForActiveChildren(transform(), [&](GameObject* g) { ++n; total += ChildSize(g).y; });
  if (n == 0) return;
  total += spacing * static_cast<float>(n - 1);
  float extra = childForceExpandHeight ? std::max(0.0f, in.h - total) / static_cast<float>(n) : 0;
  if (childForceExpandHeight) total = std::max(total, in.h);
  // The y factor is 1 for upper, so 1 - a.y is the share of free height left above the column.
  Vector2 a = AlignFactors();
  // Top to bottom, first child on top.
  float top = in.y + in.h - (in.h - total) * (1 - a.y);
  ForActiveChildren(transform(), [&](GameObject* g) {
    Vector2 s = ChildSize(g);
    s.y += extra;
    if (childForceExpandWidth) s.x = in.w;
    float x = in.x + (in.w - s.x) * a.x;
    // Put takes the lower edge, hence the height is subtracted first.
    Put(g, r, {x, top - s.y, s.x, s.y});
    top -= s.y + spacing;
  });
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
  LayoutGroup::Reflect(v);
  v("cellSize", cellSize);
  v("gridSpacing", gridSpacing);
  v("columns", columns);
}

void GridLayoutGroup::BeforeLayoutChildren(Rect r) {
  Rect in = Inner(r);
  int n = 0;
  ForActiveChildren(transform(), [&](GameObject*) { ++n; });
  if (n == 0) return;
  const float pitchX = cellSize.x + gridSpacing.x;
  // The last column has no gap after it, so one gap is added before dividing: width 320, cells of
  // 100 and gaps of 10 give 330 / 110 = 3. A pitch near zero puts all children in one row instead
  // of dividing by it.
  int cols = columns > 0    ? columns
             : pitchX > 0.5f ? std::clamp(static_cast<int>(std::floor((in.w + gridSpacing.x) / pitchX)), 1, n)
                             : n;
  cols = std::min(cols, n);
  // Rounds up: 7 children in 3 columns need 3 rows.
  int rows = (n + cols - 1) / cols;
  float w = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * gridSpacing.x;
  float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * gridSpacing.y;
  Vector2 a = AlignFactors();
  float x0 = in.x + (in.w - w) * a.x;
  float top = in.y + in.h - (in.h - h) * (1 - a.y);
  int i = 0;
  ForActiveChildren(transform(), [&](GameObject* g) {
    // Fills row by row: with 3 columns, index 4 lands in column 1, row 1.
    float cx = static_cast<float>(i % cols), cy = static_cast<float>(i / cols);
    Put(g, r, {x0 + cx * (cellSize.x + gridSpacing.x), top - (cy + 1) * cellSize.y - cy * gridSpacing.y, cellSize.x,
               cellSize.y});
    ++i;
  });
}

}  // namespace ink::ui
