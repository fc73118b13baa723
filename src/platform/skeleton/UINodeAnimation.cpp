/*
 * Draws the skeleton of the SkeletonAnimation on the same node at the centre of the UI rect. Awake
 * caches that component, and OnDraw shows nothing without it, its skeleton or a current animation
 * on track 0.
 */
#include "platform/skeleton/UINodeAnimation.h"

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/NodeRenderer.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace ink::skel {

REGISTER_COMPONENT(UINodeAnimation);

void UINodeAnimation::Reflect(FieldVisitor& v) {
  v("alpha", alpha, FieldOpt::Optional)("scale", scale, FieldOpt::Optional);
}

void UINodeAnimation::Awake() {
  ui::UIElement::Awake();
  anim_ = GetComponent<SkeletonAnimation>();
}

void UINodeAnimation::OnDraw(ui::UIDrawContext& ctx) {
  if (!anim_ || !anim_->skeleton() || !anim_->Current(0)) return;  // nothing playing: nothing shown
  const Vector2 c = ctx.rect.Center();
  // Alpha multiplies the context's, so a half-faded parent halves it again.
  ctx.canvas.PushTransform(Affine2D::TRS({c.x, c.y, 0}, 0, {scale, scale, 1}));
  DrawNodes(ctx.canvas, *anim_->skeleton(), alpha * ctx.alpha);
  ctx.canvas.PopTransform();
}

}  // namespace ink::skel
