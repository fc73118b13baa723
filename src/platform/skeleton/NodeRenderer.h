#pragma once
// Keyframed-node UI animations (battle banners, shop effects) in the skeleton
// format: each bone is a node, its keys move, turn, scale and fade it (the
// "alpha" timeline), and skeleton.json's "nodes" say what each node shows:
//   "nodes": {"<bone>": {"type": "text"|"burst"|"ring"|"glow"|"rect"|"star", ...}}
//   text: text, size, color, outline, bold   burst: rays, inner, radius, width, color
//   ring: radius, width, color               glow: radius, color (additive)
//   rect: width, height, corner, color, color2 (vertical gradient)   star: points, radius, inner, color
//   every node: "additive" (bool), "alpha" (base opacity)
// Use: a node with SkeletonAnimation {"skeleton": "ui_banner", "mix": 0} and a
// NodeRenderer (UI pass by default, drawn centred on the node); play "fight" or "ok"
// with SetAnimation(0, name, false) and listen for completion as for fighters.
#include <string>
#include <vector>

#include "platform/gfx/Drawable.h"
#include "platform/skeleton/Skeleton.h"

namespace ink::skel {

class SkeletonAnimation;

void DrawNodes(gfx::Canvas& canvas, const Skeleton& skeleton, float alpha = 1);

class NodeRenderer : public gfx::Drawable {
 public:
  float alpha = 1;
  NodeRenderer() { pass = gfx::DrawPass::UI; }
  void Reflect(FieldVisitor& v) override {
    bool world = pass == gfx::DrawPass::World;
    v("sortingOrder", sortingOrder, FieldOpt::Optional)("alpha", alpha, FieldOpt::Optional)("world", world, FieldOpt::Optional);
    pass = world ? gfx::DrawPass::World : gfx::DrawPass::UI;
  }
  void Awake() override;
  void Draw(gfx::Canvas& canvas) override;

 private:
  SkeletonAnimation* anim_ = nullptr;
};

}  // namespace ink::skel
