#include "platform/gfx/RenderSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/gfx/Drawable.h"

namespace ink::gfx {

void RenderSystem::Register(Drawable* d) {
  if (std::find(drawables_.begin(), drawables_.end(), d) == drawables_.end()) drawables_.push_back(d);
  if (scratch_.capacity() < drawables_.size()) scratch_.reserve(drawables_.size() * 2);  // not while drawing
}

void RenderSystem::Unregister(Drawable* d) { std::erase(drawables_, d); }

Affine2D RenderSystem::UiToViewport(const Canvas& c) const {
  Rect vp = c.viewport();
  float s = vp.w / kRefWidth;
  // Reference units: origin bottom-left, y up, 1280 x 720.
  return Affine2D{s, 0, 0, -s, vp.x, vp.y + vp.h, 0};
}

Affine2D RenderSystem::WorldToViewport(const Canvas& c) const {
  Rect vp = c.viewport();
  float pxPerUnit = vp.h / (2.0f * camera_.orthographicSize);
  Affine2D toScreen{pxPerUnit, 0, 0, -pxPerUnit, vp.x + vp.w * 0.5f, vp.y + vp.h * 0.5f, 0};
  Affine2D view = Affine2D::TRS({-camera_.position.x, -camera_.position.y, 0}, 0, {1, 1, 1});
  Affine2D rot = Affine2D::TRS({0, 0, 0}, -camera_.rotation, {1, 1, 1});
  return toScreen * rot * view;
}

Vector2 RenderSystem::WorldToUi(Vector2 world) const {
  float unitsPerRef = (2.0f * camera_.orthographicSize) / kRefHeight;
  Vector2 rel = math::Rotate(world - camera_.position, -camera_.rotation) / unitsPerRef;
  return {rel.x + kRefWidth * 0.5f, rel.y + kRefHeight * 0.5f};
}

Vector2 RenderSystem::UiToWorld(Vector2 ui) const {
  float unitsPerRef = (2.0f * camera_.orthographicSize) / kRefHeight;
  Vector2 rel{(ui.x - kRefWidth * 0.5f) * unitsPerRef, (ui.y - kRefHeight * 0.5f) * unitsPerRef};
  return math::Rotate(rel, camera_.rotation) + camera_.position;
}

void RenderSystem::Render(Canvas& canvas) {
  canvas.SetTransform(Affine2D{});
  canvas.Clear(Color::Black());  // letterbox bars
  Rect vp = canvas.viewport();
  canvas.PushClip(vp);

  scratch_.clear();
  bool covered = false;
  for (auto* d : drawables_)
    if (d->pass == DrawPass::World && d->isActiveAndEnabled()) {
      scratch_.push_back(d);
      covered = covered || d->coversView();
    }
  if (!covered) canvas.FillRect(vp, camera_.background);  // a sky hides it: no need to fill the screen twice
  // The draw serial makes the order total, so std::sort (no buffer, unlike
  // stable_sort) gives the same order. A NaN depth sorts as 0: the comparison
  // must stay a strict weak order or std::sort may run past the range.
  std::sort(scratch_.begin(), scratch_.end(), [](Drawable* a, Drawable* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != za) za = 0;
    if (zb != zb) zb = 0;
    if (za != zb) return za > zb;  // larger z is further away
    return a->drawSerial() < b->drawSerial();
  });
  canvas.SetTransform(WorldToViewport(canvas));
  for (auto* d : scratch_) {
    canvas.SetBlend(Blend::Alpha);
    canvas.SetAlpha(1);
    d->Draw(canvas);
  }

  scratch_.clear();
  for (auto* d : drawables_)
    if (d->pass == DrawPass::UI && d->isActiveAndEnabled()) scratch_.push_back(d);
  std::sort(scratch_.begin(), scratch_.end(), [](Drawable* a, Drawable* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->drawSerial() < b->drawSerial();
  });
  canvas.SetTransform(UiToViewport(canvas));
  for (auto* d : scratch_) {
    canvas.SetBlend(Blend::Alpha);
    canvas.SetAlpha(1);
    d->Draw(canvas);
  }
  canvas.PopClip();
  canvas.SetTransform(Affine2D{});
}

}  // namespace ink::gfx
