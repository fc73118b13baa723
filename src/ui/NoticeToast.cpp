/*
 * Runs the notice strip as a small state machine on unscaled time. Show makes sure a strip exists
 * and posts the text to the engine's notice queue. Update takes one notice from that queue when
 * idle, then steps through fading in, holding and fading out. It ends each frame with Apply, which
 * turns the phase and the time spent in it into opacity and position.
 */
#include "ui/NoticeToast.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/sprites/SpriteLibrary.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/NoticeQueue.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ink {

REGISTER_COMPONENT(NoticeToast);

namespace {
constexpr const char* kTemplate = "UI/NoticeToast";
}

void NoticeToast::Show(const std::string& text) {
  Engine* e = Engine::Current();
  if (!e) return;
  Install(*e);
  // Posted even when Install returned null, so the text goes to the queue rather than straight to
  // a strip.
  PostNotice(text);
}

NoticeToast* NoticeToast::Install(Engine& engine) {
  if (auto* t = engine.FindObjectOfType<NoticeToast>(true)) return t;
  AssetErrors errors;
  GameObject* go = sprites::ContentStore(engine).Instantiate(engine, kTemplate, nullptr, errors);
  NoticeToast* toast = go ? go->GetComponent<NoticeToast>() : nullptr;
  if (!toast) {
    log::Error("the notice strip cannot be built: {}", errors.empty() ? "its root has no NoticeToast" : errors.Join("; "));
    // An object without the component would otherwise stay in the scene with nothing driving it.
    if (go) engine.DestroyImmediate(go);
    return nullptr;
  }
  engine.DontDestroyOnLoad(go);
  return toast;
}

void NoticeToast::Awake() { Bind(); }

void NoticeToast::Bind() {
  Transform* strip = transform()->Find("Strip");
  // Without this child the cached pointers stay null; the phases still run, as each use of them is
  // guarded.
  if (!strip) return;
  strip_ = strip->gameObject()->GetComponent<ui::RectTransform>();
  group_ = strip->gameObject()->GetComponent<ui::CanvasGroup>();
  if (Transform* t = strip->Find("TXT_NOTICE")) txt_ = t->gameObject()->GetComponent<ui::Text>();
  // Read before Apply first moves the strip. Apply sets the position from home_ each time, so the
  // offset never adds up.
  if (strip_) home_ = strip_->anchoredPosition;
  Apply();
}

float NoticeToast::alpha() const {
  switch (phase_) {
    case Phase::Idle: return 0;
    case Phase::In: return math::Clamp01(t_ / kFadeSeconds);
    case Phase::Hold: return 1;
    case Phase::Out: return 1 - math::Clamp01(t_ / kFadeSeconds);
  }
  return 0;
}

void NoticeToast::Begin(std::string text) {
  text_ = std::move(text);
  if (txt_) txt_->SetText(text_);
  phase_ = Phase::In;
  t_ = 0;
}

void NoticeToast::Apply() {
  const float a = alpha();
  if (group_) group_->alpha = a;
  // Slides in from above and stays put while it fades out.
  if (strip_) {
    // At 0.1 s into In, alpha is 0.1 / 0.25 = 0.4, so the strip sits 0.6 * 36 = 21.6 units off its
    // home.
    float drop = phase_ == Phase::In ? (1 - a) * kSlide : 0;
    strip_->anchoredPosition = {home_.x, home_.y + drop};
  }
}

void NoticeToast::Update() {
  t_ += engine().time().unscaledDeltaTime;
  switch (phase_) {
    case Phase::Idle: {
      std::string next;
      if (Notices(engine()).Pop(next)) Begin(std::move(next));
      break;
    }
    case Phase::In:
      if (t_ >= kFadeSeconds) {
        phase_ = Phase::Hold;
        t_ = 0;
      }
      break;
    // With another notice waiting, this one takes about 0.25 + 1 + 0.25 = 1.5 s instead of 4.5 s.
    case Phase::Hold:
      // A waiting notice shortens the current one to a second.
      if (t_ >= kHoldSeconds || (t_ >= 1.0f && Notices(engine()).pending() > 0)) {
        phase_ = Phase::Out;
        t_ = 0;
      }
      break;
    case Phase::Out:
      if (t_ >= kFadeSeconds) {
        phase_ = Phase::Idle;
        t_ = 0;
        text_.clear();
        if (txt_) txt_->SetText("");
      }
      break;
  }
  Apply();
}

}  // namespace ink
