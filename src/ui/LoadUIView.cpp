/*
 * Hides a change of menu view behind a short fade and runs the caller's action when the fade ends.
 * Cover and Uncover are static entry points that find the shared instance and pass the action to
 * StartoadView or EndLoadView.
 */
#include "ui/LoadUIView.h"

#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/GlobalGUI.h"

namespace ink {

REGISTER_COMPONENT(LoadUIView);

namespace {
constexpr float kFade = 0.3f;
}

void LoadUIView::Reflect(FieldVisitor& v) { v.Ref("canv", canv); }

void LoadUIView::Awake() {
  if (canv && !shown_) {
    canv->alpha = 0;
    canv->blocksRaycasts = false;
  }
}

void LoadUIView::StartoadView(std::function<void()> action) {
  shown_ = true;
  // Without a canvas group the action still runs, just with no fade.
  if (!canv) {
    if (action) action();
    return;
  }
  auto& tw = engine().Service<TweenManager>();
  tw.Kill(canv);
  // Blocked from the start of the fade, so the outgoing view takes no more taps.
  canv->blocksRaycasts = true;
  tw.Fade(canv, &canv->alpha, 1, kFade).SetRealTime().OnComplete([action = std::move(action)] {
    if (action) action();
  });
}

void LoadUIView::EndLoadView(std::function<void()> action) {
  // Uncovering when nothing is shown skips the fade but still runs the action, so callers need not
  // check first.
  if (!canv || !shown_) {
    shown_ = false;
    if (action) action();
    return;
  }
  auto& tw = engine().Service<TweenManager>();
  tw.Kill(canv);
  tw.Fade(canv, &canv->alpha, 0, kFade).SetRealTime().OnComplete([this, action = std::move(action)] {
    // State and input are released before the action, which may therefore start a new cover
    // without having it undone here.
    shown_ = false;
    canv->blocksRaycasts = false;
    if (action) action();
  });
}

LoadUIView* LoadUIView::Get() {
  if (!GlobalGUI::Exists()) return nullptr;
  return GlobalGUI::I()->loadUIView;
}

void LoadUIView::Cover(std::function<void()> action) {
  // The action runs even when no cover exists, so a view change never depends on the covers having
  // been made.
  if (LoadUIView* c = Get())
    c->StartoadView(std::move(action));
  else if (action)
    action();
}

void LoadUIView::Uncover(std::function<void()> action) {
  if (LoadUIView* c = Get())
    c->EndLoadView(std::move(action));
  else if (action)
    action();
}

}  // namespace ink
