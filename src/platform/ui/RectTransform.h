#pragma once
// Where a UI node sits in its parent's rect: anchors (fractions of the parent
// rect), a pivot (fraction of its own rect), the pivot's offset from the
// anchor point and the size beyond the anchors' span. Equal anchors give a
// fixed-size node; spread anchors stretch it with the parent.
//
// The node's Transform adds on top: localPosition is an extra offset (what
// move tweens and off-screen parking change), localRotation and localScale
// turn and scale the node about its pivot.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace ink::ui {

class RectTransform : public Component {
 public:
  // The fields a layout reads. Code that writes them directly (rather than
  // through the setters below) is only seen by the next drawn frame or pointer
  // event; the setters tell every layout at once.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  // Extra scale about the pivot for widget looks (a pressed button), kept
  // apart from the Transform's scale that tweens and animators own.
  float lookScale = 1;
  // The size a layout group found when it first placed this node; groups
  // size from it so stretching never accumulates.
  Vector2 preferredSize{-1, -1};

  void Reflect(FieldVisitor& v) override;
  bool isLayoutNode() const override { return true; }

  void SetAnchorMin(Vector2 v) { Set(anchorMin, v); }
  void SetAnchorMax(Vector2 v) { Set(anchorMax, v); }
  void SetAnchors(Vector2 min, Vector2 max) { Set(anchorMin, min); Set(anchorMax, max); }
  void SetPivot(Vector2 v) { Set(pivot, v); }
  void SetAnchoredPosition(Vector2 v) { Set(anchoredPosition, v); }
  void SetSizeDelta(Vector2 v) { Set(sizeDelta, v); }
  void SetLookScale(float s) {
    if (s != lookScale) Changed();
    lookScale = s;
  }

  // The layout result for a parent rect (in the parent's local units):
  // the pivot's position in the parent and the node's size.
  struct Placement {
    Vector2 pivotPosition;
    Vector2 size;
  };
  Placement Place(Rect parentRect) const;

  // Offsets of the rect's corners from the anchor corners.
  Vector2 offsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vector2 offsetMax() const {
    return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Fill the parent (anchors 0..1, no offsets).
  void Stretch();
  void SetSize(Vector2 s) { SetSizeDelta(s); }

  // Last layout (updated by the canvas before input and drawing).
  Rect rect() const { return rect_; }  // local: the pivot is the origin
  const Affine2D& localToCanvas() const { return toCanvas_; }
  Vector2 CanvasToLocal(Vector2 p) const { return toCanvas_.Inverse().Apply(Vector3(p)); }
  bool ContainsCanvasPoint(Vector2 p) const { return rect_.Contains(CanvasToLocal(p)); }
  // Axis-aligned bounds of the rect in canvas units.
  Rect canvasRect() const;

  // Internal: set by the layout pass, which keeps the fields it read.
  void SetLayout(Rect local, const Affine2D& toCanvas) {
    rect_ = local;
    toCanvas_ = toCanvas;
    laid_ = {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, lookScale};
  }
  // Whether a field was written directly since the last layout.
  bool FieldsChangedSinceLayout() const {
    return !(laid_.anchorMin == anchorMin && laid_.anchorMax == anchorMax && laid_.pivot == pivot &&
             laid_.anchoredPosition == anchoredPosition && laid_.sizeDelta == sizeDelta && laid_.lookScale == lookScale);
  }

  // The node's RectTransform, created stretched when the node has none.
  static RectTransform* Of(GameObject* go);

 private:
  void Set(Vector2& field, Vector2 v) {
    if (!(field == v)) Changed();
    field = v;
  }
  void Changed() {
    if (gameObject()) transform()->LayoutChanged();
  }
  struct Fields {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float lookScale = 1;
  };
  Fields laid_{{-1, -1}, {-1, -1}, {-1, -1}, {0, 0}, {0, 0}, 0};  // never laid out: differs from any field
  Rect rect_{-50, -50, 100, 100};
  Affine2D toCanvas_;
};

}  // namespace ink::ui
