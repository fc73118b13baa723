#pragma once
// A recycling scroll list: shows `count` rows of equal size but keeps only
// the cells that are visible alive, rebinding them as they scroll past. The
// node is the viewport (it clips its children); cells are instances of a
// cell template (a content path).
// Scrolls by dragging (with a little inertia) and by the mouse wheel.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIElement.h"

namespace ink::ui {

class ScrollList : public UIElement {
 public:
  std::string cellTemplate;           // "UI/Cells/HeroRow"
  float cellSize = 80;                // along the scroll direction
  float spacing = 8;
  float padding = 8;
  bool vertical = true;
  float wheelStep = 80;
  float deceleration = 0.135f;        // velocity kept after one second of coasting
  int count = 0;
  std::string labelFormat;            // when set, cells' first Text shows it with {0} = row index

  // Fills a cell for a row; called whenever a cell is (re)used for a row.
  std::function<void(GameObject* cell, int index)> onBindCell;

  ScrollList() { raycastTarget = true; }
  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  bool clipsChildren() const override { return true; }
  bool acceptsDrag() const override { return true; }
  bool acceptsScroll() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void BeforeLayoutChildren(Rect r) override;

  void SetCount(int n);
  float scrollPosition() const { return scroll_; }
  void SetScrollPosition(float p);
  void ScrollTo(int index);  // brings the row to the top
  float maxScroll() const;
  // Rebinds every live cell (the data behind the rows changed).
  void RefreshCells();
  // Row indices of the live cells and the cells themselves.
  int liveCellCount() const { return static_cast<int>(live_.size()); }
  GameObject* CellForRow(int row) const;
  int firstVisibleRow() const;
  int lastVisibleRow() const;
  // Objects made for cells since the start (live or pooled): recycling keeps it small.
  int cellsCreated() const { return created_; }

 private:
  struct Cell { int row; GameObject* go; };
  float viewport() const;
  float pitch() const { return std::max(1.0f, cellSize + spacing); }  // never zero, whatever code sets
  void Recycle();
  GameObject* TakeCell();
  void Bind(Cell& c);

  std::vector<Cell> live_;
  std::vector<GameObject*> free_;
  float scroll_ = 0, velocity_ = 0;
  bool dragging_ = false;
  float lastDragDelta_ = 0;
  int created_ = 0;
};

}  // namespace ink::ui
