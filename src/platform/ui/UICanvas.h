#pragma once
// Root of a UI tree: a Drawable in the UI pass with a 1280x720 reference rect.
// Lays out and draws its subtree in hierarchy order (a parent before its
// children, siblings in order). Canvases stack by sortingOrder, then by
// creation; the top-most gets pointers first. A canvas nested inside another
// one is left to itself: it lays out over the full reference rect.
#include "platform/gfx/Drawable.h"
#include "platform/ui/UIElement.h"

namespace ink::ui {

class RectTransform;

class UICanvas : public gfx::Drawable {
 public:
  static constexpr float kRefWidth = 1280, kRefHeight = 720;
  // Keyboard / gamepad focus may move to this canvas's selectables. Off for
  // screens where the arrow keys and the pad steer something else (the fight);
  // a NavigationGroup turns it back on for a subtree (a pause menu).
  bool navigation = true;

  UICanvas() { pass = gfx::DrawPass::UI; }
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(gfx::Canvas& canvas) override;

  // Recomputes every node's rect and canvas matrix.
  void Layout();
  // The top-most node under p (canvas units) that is a raycast target, or null.
  GameObject* Raycast(Vector2 p);
  Rect rect() const { return {0, 0, kRefWidth, kRefHeight}; }

 private:
  void LayoutNode(GameObject* go, const Affine2D& parentToCanvas, Rect parentRect);
  void DrawNode(gfx::Canvas& canvas, GameObject* go, const Affine2D& base, float alpha);
  GameObject* RaycastNode(GameObject* go, Vector2 p);
};

// Marks a subtree whose selectables take keyboard focus even on a canvas without navigation.
class NavigationGroup : public Component {};

}  // namespace ink::ui
