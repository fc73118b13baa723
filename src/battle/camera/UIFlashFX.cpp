/*
 * Drives a shine image through repeated sweeps. A sequence acts as the clock: it restarts the
 * sweep at every interval, while Update advances the sweep's own timer and writes colour and
 * position. The two meet only in sweeping_ and sweepTime_, so an interval shorter than the
 * duration cuts a sweep off and begins the next.
 */
#include "battle/camera/UIFlashFX.h"

#include <algorithm>

#include "battle/camera/UIFlashShine.h"
#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(UIFlashFX);

void UIFlashFX::Reflect(FieldVisitor& v) {
  v("Duration", Duration);
  v("Interval", Interval);
  v.Ref("mFlashFX", mFlashFX);
  v("mFXInitPos", mFXInitPos);
  if (!v.reading()) return;
  if (Duration < 0) { v.Error("Duration", "must not be negative"); Duration = 0.6f; }
  if (Interval < 0) { v.Error("Interval", "must not be negative"); Interval = 3.0f; }
}

void UIFlashFX::OnEnable() {
  if (!mFlashFX) {
    if (Transform* t = transform()->Find("UIFlashFX")) {
      mFlashFX = t->gameObject()->GetComponent<UIFlashShine>();
      // The start position is read from the shine only when it is looked up here; with a reference
      // already set, the mFXInitPos field is used as it stands.
      if (mFlashFX) mFXInitPos = mFlashFX->anchoredPosition;
    }
  }
  sweeping_ = false;
  if (mFlashFX) StartSequence(Loop());
}

void UIFlashFX::OnDisable() {
  // The loop stops with the component; leave no half-faded shine behind.
  sweeping_ = false;
  if (mFlashFX && !mFlashFX->destroyed()) mFlashFX->color = Color::White().WithAlpha(0.0f);
}

Sequence UIFlashFX::Loop() {
  // The random start keeps several widgets from flashing in step.
  co_await WaitSeconds{engine().random().Range(0.0f, 1.0f)};
  for (;;) {
    StartSweep();
    co_await WaitSeconds{Interval};
  }
}

void UIFlashFX::StartSweep() {
  if (!mFlashFX || mFlashFX->destroyed()) return;
  // Replaces a sweep still running.
  sweeping_ = true;
  sweepTime_ = 0.0f;
  mFlashFX->color = Color::White().WithAlpha(0.0f);
  mFlashFX->anchoredPosition = mFXInitPos;
}

void UIFlashFX::Update() {
  if (!sweeping_) return;
  if (!mFlashFX || mFlashFX->destroyed()) { sweeping_ = false; return; }
  sweepTime_ += engine().time().deltaTime;
  ApplySweep();
}

void UIFlashFX::ApplySweep() {
  // A zero duration jumps straight to the end instead of dividing by zero. With 0.6 s, 0.15 s
  // gives t = 0.25 and alpha 0.8 * 0.5 = 0.4; the peak comes at t = 0.5, as the shine crosses the
  // anchor origin.
  const float t = Duration > 0 ? std::min(sweepTime_ / Duration, 1.0f) : 1.0f;
  // Alpha: up to the peak over the first half, back down over the second.
  const float up = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
  mFlashFX->color = Color::White().WithAlpha(kPeakAlpha * std::max(up, 0.0f));
  mFlashFX->anchoredPosition = Vector2::Lerp(mFXInitPos, -mFXInitPos, t);
  if (t >= 1.0f) sweeping_ = false;
}

}  // namespace ink
