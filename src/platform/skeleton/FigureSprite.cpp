/*
 * Draws one still of a posed figure into a recording canvas. BakeFigure finds the skeleton, skin
 * and animation, plays the animation in fixed steps up to the wanted time, then works out the
 * scale and position that frame the figure in the rect. A missing piece returns false with a
 * message before anything is drawn.
 */
#include "platform/skeleton/FigureSprite.h"

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace ink::skel {
namespace {
// The figure is about 2.15 skeleton units from the feet to the top of the hair.
constexpr float kFigureUnits = 2.15f;
constexpr float kStep = 1.0f / 60.0f;
}  // namespace

bool BakeFigure(Engine& engine, const FigurePose& figure, Rect rect, gfx::RecordingCanvas& out, std::string& error) {
  auto& lib = SkeletonLibrary::Of(engine);
  auto data = lib.Skeleton(figure.skeleton);
  if (!data) {
    error = "no skeleton \"" + figure.skeleton + "\"";
    return false;
  }
  auto skin = lib.Skin(figure.skin);
  if (!skin) {
    error = "no skin \"" + figure.skin + "\"";
    return false;
  }
  const AnimationData* anim = ResolveAnimation(*data, skin.get(), figure.animation);
  if (!anim) {
    error = "no animation \"" + figure.animation + "\"";
    return false;
  }
  Skeleton sk(data);
  sk.SetSkin(skin);
  const float until = std::max(0.0f, figure.time);
  // Steps through from 0 instead of sampling once, because the dynamics are advanced step by step.
  // Time 0 still runs one pass, and 0.04 runs three.
  for (float t = 0; t <= until; t += kStep) {
    SampleAnimation(*anim, t, sk.deltas());
    sk.UpdateFrames();
    sk.UpdateDynamics(kStep, {});
  }
  // The dynamics ran after the last frame update, so the frames are worked out again.
  sk.UpdateFrames();

  const float k = FigureScale(sk);
  const float flip = figure.faceLeft ? -1.0f : 1.0f;
  float s = 1;
  Vector2 at{0, 0};  // where the skeleton's origin goes in rect units
  if (figure.frame == "bust") {
    const BoneFrame* head = sk.Frame("head");
    const BoneFrame* chest = sk.Frame("chest");
    // Aims at the middle of the head, or 1.8 units up without one, then 12% of the way to the
    // chest.
    Vector2 focus = head ? Vector2::Lerp(head->origin, head->tip, 0.5f) : Vector2{0, 1.8f};
    if (chest) focus = Vector2::Lerp(focus, chest->origin, 0.12f);
    focus = focus * k;
    // About one skeleton unit, chest to above the hair, fills the rect.
    s = rect.h * figure.zoom / k;
    const Vector2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.56f};
    // Subtracting the scaled focus lands it on the centre; x takes the flip because the transform
    // mirrors it too.
    at = {centre.x - focus.x * s * flip, centre.y - focus.y * s};
  } else {
    const BoneFrame* hip = sk.Frame("hip");
    const float hipX = hip ? hip->origin.x * k : 0;
    // At zoom 1 in a rect 100 high, the figure spans 94 and its origin sits 2 from the rect's y
    // edge.
    s = rect.h * 0.94f * figure.zoom / (kFigureUnits * k);
    at = {rect.x + rect.w * 0.5f - hipX * s * flip, rect.y + rect.h * 0.02f};
  }
  DrawStyle style;
  style.drawAura = figure.aura;
  if (figure.silhouette.a > 0) style.tint = figure.silhouette;
  // Marks where this figure's vertices begin, so recolouring leaves earlier ones alone.
  const size_t first = out.vertices.size();
  out.PushTransform(Affine2D{s * flip, 0, 0, s, at.x, at.y, 0});
  DrawSkeleton(out, sk, style);
  out.PopTransform();
  if (figure.silhouette.a > 0) {
    // Tinting keeps the rim light; a silhouette is one flat colour.
    for (size_t i = first; i < out.vertices.size(); ++i) {
      const float a = out.vertices[i].color.a;
      // Each vertex keeps its own alpha as a factor: 0.5 under a silhouette alpha of 0.5 gives
      // 0.25.
      out.vertices[i].color = figure.silhouette.WithAlpha(a * figure.silhouette.a);
    }
    for (auto& b : out.batches) b.blend = gfx::Blend::Alpha;
  }
  return true;
}

}  // namespace ink::skel
