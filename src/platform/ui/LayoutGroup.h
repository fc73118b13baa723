#pragma once
// Places the active children of a node in a row, a column or a grid, inside
// the node's rect less its padding. Children keep their own size unless the
// group is told to stretch them.
#include "platform/ui/UIElement.h"

namespace ink::ui {

enum class ChildAlignment : uint8_t {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class LayoutGroup : public UIElement {
 public:
  float padding = 0;  // all sides, unless a side is given
  float paddingLeft = -1, paddingRight = -1, paddingTop = -1, paddingBottom = -1;
  float spacing = 0;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  void Reflect(FieldVisitor& v) override;

 protected:
  float Pad(float side) const { return side >= 0 ? side : padding; }
  Rect Inner(Rect r) const;
  // 0, 0.5 or 1 along x and y for the alignment (y: 1 = upper).
  Vector2 AlignFactors() const;
  // Puts child's rect at (x, y) (lower-left corner, parent-local) with size.
  static void Put(GameObject* child, Rect parent, Rect at);
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  bool childForceExpandWidth = false;   // share the free width out
  bool childForceExpandHeight = false;  // fill the height
  void Reflect(FieldVisitor& v) override;
  void BeforeLayoutChildren(Rect r) override;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  void Reflect(FieldVisitor& v) override;
  void BeforeLayoutChildren(Rect r) override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 gridSpacing{0, 0};
  int columns = 0;  // 0: as many as fit
  void Reflect(FieldVisitor& v) override;
  void BeforeLayoutChildren(Rect r) override;
};

}  // namespace ink::ui
