/*
 * Animates and draws a skinned skeleton inside a UI box. Set builds the skeleton and its animation
 * state, Update advances them in real time, and OnDraw scales the result to the box over a glow
 * and a shadow. Until a Set succeeds, nothing is drawn.
 */
#include "ui/HeroFigure.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace ink {

REGISTER_COMPONENT(HeroFigure);

namespace {
constexpr const char* kSkeleton = "fighter";
constexpr const char* kPlainIdle = "idle_3_1";
// The figure is about 2.1 skeleton units from the feet to the top of the hair.
constexpr float kFigureUnits = 2.15f;
}  // namespace

HeroFigure::HeroFigure() { raycastTarget = false; }
HeroFigure::~HeroFigure() = default;

void HeroFigure::Reflect(FieldVisitor& v) {
  v("height", height, FieldOpt::Optional)("faceLeft", faceLeft, FieldOpt::Optional);
  v("skin", skinName, FieldOpt::Optional)("idle", idleName, FieldOpt::Optional);
}

bool HeroFigure::Set(const std::string& skin, const std::string& idle) {
  auto& lib = skel::SkeletonLibrary::Of(engine());
  auto data = lib.Skeleton(kSkeleton);
  auto skinData = lib.Skin(skin);
  // Both lookups are checked before any field changes, so a failed call leaves the old figure
  // intact.
  if (!data || !skinData) {
    log::Warn("menu hero: no skin \"{}\" for skeleton \"{}\"", skin, kSkeleton);
    return false;
  }
  auto sk = std::make_unique<skel::Skeleton>(data);
  sk->SetSkin(skinData);
  auto anim = std::make_unique<skel::AnimationState>(data);
  // An idle this skeleton lacks is replaced by the plain one, so only the skin or skeleton can
  // make the call fail.
  const std::string pose = data->FindAnimation(idle) ? idle : kPlainIdle;
  anim->SetAnimation(0, pose, true);
  skeleton_ = std::move(sk);
  anim_ = std::move(anim);
  skin_ = skin;
  signature_ = skinData->signature;
  return true;
}

void HeroFigure::Update() {
  // The template's skin is tried on the first update, unless code has already set a figure. The
  // name is cleared even on failure, so an unknown skin is not looked up and logged again every
  // frame.
  if (!skeleton_ && !skinName.empty()) {
    Set(skinName, idleName);
    skinName.clear();
  }
  if (!skeleton_ || !anim_) return;
  // Real time: the menu hero keeps breathing while anything else is paused.
  const float dt = engine().time().unscaledDeltaTime;
  anim_->Update(dt);
  // The pose must be applied before the frames are computed from it, and the dynamics step follows
  // on those frames.
  anim_->Apply(*skeleton_);
  skeleton_->UpdateFrames();
  skeleton_->UpdateDynamics(dt, {});
}

void HeroFigure::OnDraw(ui::UIDrawContext& ctx) {
  if (!skeleton_) return;
  gfx::Canvas& c = ctx.canvas;
  const Rect r = ctx.rect;
  const Vector2 feet{r.x + r.w * 0.5f, r.y + r.h * 0.04f};
  // A soft shadow and a pool of the hero's colour on the ground.
  c.FillRadialGradient(feet, r.w * 0.42f, signature_.WithAlpha(0.35f), signature_.WithAlpha(0));
  c.FillRadialGradient(feet, r.w * 0.26f, Color::FromHex(0x000000).WithAlpha(0.55f),
                       Color::FromHex(0x000000).WithAlpha(0));
  // With height 1, a box 430 high gives a scale of 200, so a figure of 2.1 units stands 420 high.
  const float s = r.h * height / kFigureUnits;
  // A negative x scale mirrors the figure about its feet.
  const float sx = faceLeft ? -s : s;
  c.PushTransform(Affine2D{sx, 0, 0, s, feet.x, feet.y, 0});
  skel::DrawStyle style;
  if (dim > 0) {
    // Dim 0.5 gives k = 0.6 and dim 1 gives 0.2; the clamp stops larger values from darkening
    // further. Blue is kept slightly stronger, for a cold silhouette.
    const float k = 1 - 0.8f * std::min(1.0f, dim);
    style.tint = Color{k, k, k * 1.1f, 1};
    style.drawAura = false;
  }
  skel::DrawSkeleton(c, *skeleton_, style);
  c.PopTransform();
}

}  // namespace ink
