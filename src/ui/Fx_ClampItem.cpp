/*
 * Flies a payout piece with tweens, runs the caller's callback on landing and then destroys the
 * piece's own object. OnRun places the piece and starts the flight, the movement tween ends in
 * Arrive, and BurstThenGo delays the destruction when there is a burst to play.
 */
#include "ui/Fx_ClampItem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimator.h"
#include "platform/ui/UiFind.h"

namespace ink {

REGISTER_COMPONENT(Fx_ClampItem);

void Fx_ClampItem::Reflect(FieldVisitor& v) {
  v("useScaleIcon", useScaleIcon, FieldOpt::Optional)("audioStart", audioStart, FieldOpt::Optional)(
      "audioClip", audioClip, FieldOpt::Optional);
}

void Fx_ClampItem::Awake() { Bind(); }

void Fx_ClampItem::Bind() {
  // Both Awake and OnRun call this, so a piece can be launched before its Awake has run, and the
  // lookups happen once.
  if (bound_) return;
  bound_ = true;
  rectTransform = ui::RectTransform::Of(gameObject());
  icon = ui_find::Get<ui::Image>(gameObject(), "icon");
  txtValue = ui_find::Get<ui::Text>(gameObject(), "txtValue");
  particleDone = ui_find::Get<ui::UIAnimator>(gameObject(), "particleDone");
}

void Fx_ClampItem::OnRun(Vector3 from, Vector3 to, float duration, float delay, std::function<void()> done, int value) {
  Bind();
  transform()->SetPosition(from);
  if (txtValue) txtValue->SetText("x" + std::to_string(value));
  auto& tw = engine().Service<TweenManager>();
  auto arrive = [this, done = std::move(done)] { Arrive(done); };
  if (!useScaleIcon || !icon) {
    // InBack first moves a little away from the target, which gives the pull back before the dash.
    tw.Move(transform(), to, duration).SetDelay(delay).SetEase(Ease::InBack).SetOwner(this).OnComplete(arrive);
    return;
  }
  Transform* ic = icon->transform();
  const Vector3 start = ic->localScale();
  // The icon swells for one second first, and the delay counts only after that: with delay 0.2 and
  // duration 0.5 the piece lands about 1.7 seconds after OnRun.
  tw.Scale(ic, start * 1.5f, 1.0f).SetOwner(this).OnComplete([this, ic, start, to, duration, delay, arrive] {
    auto& t = engine().Service<TweenManager>();
    t.Scale(ic, start, duration).SetDelay(delay).SetEase(Ease::InBack).SetOwner(this);
    // Shrinking and moving share delay, duration and ease, so the icon is back at its starting
    // size on landing. Only the move carries arrive, which keeps the callback to one run.
    t.Move(transform(), to, duration).SetDelay(delay).SetEase(Ease::InBack).SetOwner(this).OnComplete(arrive);
  });
}

void Fx_ClampItem::Arrive(std::function<void()> done) {
  // The callback comes first, so the credit does not wait for the burst.
  if (done) done();
  if (txtValue) txtValue->SetText("");
  if (icon) icon->gameObject()->SetActive(false);
  if (!particleDone) {
    engine().Destroy(gameObject());
    return;
  }
  particleDone->gameObject()->SetActive(true);
  StartSequence(BurstThenGo(particleDone->Play("burst")));
}

Sequence Fx_ClampItem::BurstThenGo(float seconds) {
  // Waits in real time for the length Play returned; destroying the object sooner would cut the
  // burst short.
  co_await WaitRealSeconds{seconds};
  engine().Destroy(gameObject());
}

}  // namespace ink
