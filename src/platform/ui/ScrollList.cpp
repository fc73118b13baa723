/*
 * Maps a scroll offset to a range of row indices and keeps one cell object for each row in that
 * range. Drag, wheel and coasting all end in SetScrollPosition, which clamps the offset and calls
 * Recycle; that moves cells between live_ and free_ and binds the ones it hands out. Cells are not
 * placed at that point: BeforeLayoutChildren derives their positions from scroll_ during layout.
 * LateUpdate drives the coasting and otherwise calls Recycle itself, so a changed viewport or
 * count is picked up.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ink::ui {

REGISTER_COMPONENT(ScrollList);

void ScrollList::Reflect(FieldVisitor& v) {
  v("cellTemplate", cellTemplate);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("padding", padding);
  v("vertical", vertical);
  v("wheelStep", wheelStep);
  v("deceleration", deceleration);
  v("count", count);
  v("labelFormat", labelFormat);
  if (v.reading() && cellSize <= 0) v.Error("cellSize", "must be above 0");
}

void ScrollList::Start() { Recycle(); }

void ScrollList::OnDestroy() {
  live_.clear();
  free_.clear();
}

float ScrollList::viewport() const {
  // The size is that of the last layout; before the first one it is the RectTransform's default of
  // 100.
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return 0;
  return vertical ? rt->rect().h : rt->rect().w;
}

float ScrollList::maxScroll() const {
  // Ten rows of 80 with spacing 8 and padding 8 make 16 + 800 + 72 = 888, so a viewport of 400 can
  // scroll 488. Content shorter than the viewport gives 0.
  float content = 2 * padding + static_cast<float>(count) * cellSize + static_cast<float>(std::max(0, count - 1)) * spacing;
  return std::max(0.0f, content - viewport());
}

void ScrollList::SetCount(int n) {
  count = std::max(0, n);
  // A shorter list can leave the old offset past its end, so clamp before choosing rows.
  scroll_ = math::Clamp(scroll_, 0, maxScroll());
  Recycle();
  // Recycle binds only the cells it takes, while rows that stayed live may have new data. A cell
  // just taken is bound twice, so onBindCell must bear repeats.
  RefreshCells();
}

void ScrollList::SetScrollPosition(float p) {
  if (!std::isfinite(p)) return;
  scroll_ = math::Clamp(p, 0, maxScroll());
  Recycle();
}

void ScrollList::ScrollTo(int index) { SetScrollPosition(static_cast<float>(index) * pitch()); }

int ScrollList::firstVisibleRow() const {
  if (count == 0) return 0;
  // Adding spacing drops a row once its cell has left, without waiting for the gap after it: with
  // the default sizes row 0 covers 8 to 88, and at scroll 88 the result is 88 / 88 = 1.
  return std::clamp(static_cast<int>(std::floor((scroll_ - padding + spacing) / pitch())), 0, count - 1);
}

int ScrollList::lastVisibleRow() const {
  // With first at 0 and last at -1, Recycle frees every cell and its fill loop does not run.
  if (count == 0) return -1;
  return std::clamp(static_cast<int>(std::floor((scroll_ + viewport() - padding) / pitch())), 0, count - 1);
}

GameObject* ScrollList::CellForRow(int row) const {
  for (auto& c : live_)
    if (c.row == row) return c.go;
  return nullptr;
}

GameObject* ScrollList::TakeCell() {
  if (!free_.empty()) {
    // A pooled cell still shows its former row until the caller binds it.
    GameObject* g = free_.back();
    free_.pop_back();
    g->SetActive(true);
    return g;
  }
  Engine& e = engine();
  GameObject* g = nullptr;
  if (!cellTemplate.empty()) {
    AssetErrors errors;
    g = sprites::ContentStore(e).Instantiate(e, cellTemplate, transform(), errors);
    if (!g) {
      log::Error("ScrollList \"{}\": cell template broken: {}", gameObject()->name(), errors.Join("; "));
      cellTemplate.clear();  // report once
      return nullptr;
    }
  } else {
    return nullptr;
  }
  ++created_;
  return g;
}

void ScrollList::Bind(Cell& c) {
  if (!labelFormat.empty())
    if (auto* t = c.go->GetComponentInChildren<Text>()) {
      std::string s = labelFormat;
      if (auto p = s.find("{0}"); p != std::string::npos) s.replace(p, 3, std::to_string(c.row));
      t->text = s;
    }
  if (onBindCell) onBindCell(c.go, c.row);
}

void ScrollList::RefreshCells() {
  for (auto& c : live_) Bind(c);
}

void ScrollList::Recycle() {
  // Nothing is taken or freed while the node is inactive.
  if (!gameObject()->activeInHierarchy()) return;
  int first = firstVisibleRow(), last = lastVisibleRow();
  // Cells that scrolled out go back to the free list.
  for (size_t i = 0; i < live_.size();) {
    if (live_[i].row < first || live_[i].row > last) {
      live_[i].go->SetActive(false);
      free_.push_back(live_[i].go);
      // The last entry fills the hole, so i stays put to test it next. The order of live_
      // therefore says nothing about row order.
      live_[i] = live_.back();
      live_.pop_back();
    } else {
      ++i;
    }
  }
  for (int row = first; row <= last; ++row) {
    if (CellForRow(row)) continue;
    GameObject* g = TakeCell();
    // Without a usable template the remaining rows would fail as well.
    if (!g) break;
    live_.push_back({row, g});
    Bind(live_.back());
  }
}

void ScrollList::BeforeLayoutChildren(Rect r) {
  for (auto& c : live_) {
    RectTransform* rt = RectTransform::Of(c.go);
    // Distance from the leading edge: row 2 at scroll 100 is 8 + 176 - 100 = 84 in. The fields are
    // written directly because the setters would announce a layout change for each cell in the
    // middle of layout.
    float off = padding + static_cast<float>(c.row) * pitch() - scroll_;
    if (vertical) {
      // Hung from the top edge with y pointing up, hence the negative offset below; the negative
      // width delta leaves padding on both sides.
      rt->anchorMin = {0, 1};
      rt->anchorMax = {1, 1};
      rt->pivot = {0.5f, 1};
      rt->sizeDelta = {-2 * padding, cellSize};
      rt->anchoredPosition = {0, -off};
    } else {
      rt->anchorMin = {0, 0};
      rt->anchorMax = {0, 1};
      rt->pivot = {0, 0.5f};
      rt->sizeDelta = {cellSize, -2 * padding};
      rt->anchoredPosition = {off, 0};
    }
  }
  (void)r;
}

void ScrollList::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0;
}

void ScrollList::OnDrag(const PointerEvent& e) {
  // Content follows the finger: dragging up shows later rows.
  float d = vertical ? e.delta.y : -e.delta.x;
  lastDragDelta_ = d;
  SetScrollPosition(scroll_ + d);
}

void ScrollList::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  velocity_ = lastDragDelta_ * 60.0f;  // per frame at the fixed step, to units per second
  lastDragDelta_ = 0;
}

void ScrollList::OnScroll(const PointerEvent& e) {
  velocity_ = 0;
  SetScrollPosition(scroll_ - e.scroll * wheelStep);
}

void ScrollList::LateUpdate() {
  float dt = engine().time().unscaledDeltaTime;
  if (!dragging_ && std::fabs(velocity_) > 1) {
    SetScrollPosition(scroll_ + velocity_ * dt);
    // Raising to dt makes the slowdown independent of frame rate: 300 units per second falls to
    // about 40 after one second, however many frames that took.
    velocity_ *= std::pow(deceleration, dt);
    // Stop at either end, or the leftover speed would keep pushing against the clamp.
    if (scroll_ <= 0 || scroll_ >= maxScroll()) velocity_ = 0;
  } else {
    Recycle();
  }
}

}  // namespace ink::ui
