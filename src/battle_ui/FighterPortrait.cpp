#include "battle_ui/FighterPortrait.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace ink {

REGISTER_COMPONENT(FighterPortrait);

namespace {
constexpr const char* kSkeleton = "fighter";
constexpr const char* kPose = "idle_3_1";
constexpr float kPoseTime = 0.35f;
}  // namespace

FighterPortrait::FighterPortrait() { raycastTarget = false; }
FighterPortrait::~FighterPortrait() = default;

void FighterPortrait::Reflect(FieldVisitor& v) {
  v("faceLeft", faceLeft, FieldOpt::Optional)("zoom", zoom, FieldOpt::Optional);
  v("skin", pending_, FieldOpt::Optional);  // applied on first draw
}

bool FighterPortrait::SetSkin(const std::string& skinName) {
  auto& lib = skel::SkeletonLibrary::Of(engine());
  auto data = lib.Skeleton(kSkeleton);
  auto skin = lib.Skin(skinName);
  if (!data || !skin) {
    log::Warn("portrait: no skin \"{}\" for skeleton \"{}\"; the portrait stays as it was", skinName, kSkeleton);
    return false;
  }
  auto sk = std::make_unique<skel::Skeleton>(data);
  sk->SetSkin(skin);
  // Its guard pose, with scarves and hair settled by a short simulation.
  if (const skel::AnimationData* a = skel::ResolveAnimation(*data, skin.get(), kPose)) {  // the fighter's own stance
    constexpr float kStep = 1.0f / 60.0f;
    for (float t = 0; t < kPoseTime; t += kStep) {
      skel::SampleAnimation(*a, t, sk->deltas());
      sk->UpdateFrames();
      sk->UpdateDynamics(kStep, {});
    }
  }
  sk->UpdateFrames();
  skeleton_ = std::move(sk);
  skin_ = skinName;
  signature_ = skin->signature;
  return true;
}

void FighterPortrait::OnDraw(ui::UIDrawContext& ctx) {
  gfx::Canvas& c = ctx.canvas;
  const Rect r = ctx.rect;
  const float radius = r.w * 0.22f;
  // Backdrop: a glow of the signature colour rising from the shoulders.
  c.FillRoundedRect(r, radius, Color::FromHex(0x0B0E18).WithAlpha(0.92f));
  Color sig = signature_;
  c.PushClip(r);
  c.FillRadialGradient({r.x + r.w * 0.5f, r.y + r.h * 0.25f}, r.w * 0.8f, sig.WithAlpha(0.75f), sig.WithAlpha(0.0f));
  c.PopClip();
  if (!pending_.empty()) {
    if (!skeleton_) SetSkin(pending_);
    pending_.clear();
  }
  if (skeleton_) {
    const skel::BoneFrame* head = skeleton_->Frame("head");
    const skel::BoneFrame* chest = skeleton_->Frame("chest");
    Vector2 focus = head ? Vector2::Lerp(head->origin, head->tip, 0.5f) : Vector2{0, 1.8f};
    if (chest) focus = Vector2::Lerp(focus, chest->origin, 0.12f);
    // About one skeleton unit, from the chest to above the hair, fills the box;
    // every body size gets the same close-up.
    const float k = skel::FigureScale(*skeleton_);
    focus = focus * k;
    const float s = r.h / 1.0f * zoom / k;
    const float sx = faceLeft ? -s : s;
    const Vector2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.56f};
    c.PushClip({r.x + 3, r.y + 3, r.w - 6, r.h - 6});
    c.PushTransform(Affine2D{sx, 0, 0, s, centre.x - focus.x * sx, centre.y - focus.y * s, 0});
    skel::DrawStyle style;
    style.drawAura = false;
    skel::DrawSkeleton(c, *skeleton_, style);
    c.PopTransform();
    c.PopClip();
  }
  // Frame: dark edge and a bright accent in the signature colour.
  c.StrokeRoundedRect(r, radius, 5, Color::FromHex(0x05060B));
  c.StrokeRoundedRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, radius - 2, 3, sig);
}

}  // namespace ink
