#pragma once
// A keyframed-node animation (see NodeRenderer.h) drawn inside a UI canvas, in
// the hierarchy's draw order, centred on its node's rect: a dialog's card
// burst or glow behind the widgets that follow it. Needs a SkeletonAnimation
// on the same node.
#include "platform/ui/UIElement.h"

namespace ink::skel {

class SkeletonAnimation;

class UINodeAnimation : public ui::UIElement {
 public:
  float alpha = 1;
  // Drawn size of one skeleton unit in the node's units.
  float scale = 1;
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnDraw(ui::UIDrawContext& ctx) override;

 private:
  SkeletonAnimation* anim_ = nullptr;
};

}  // namespace ink::skel
