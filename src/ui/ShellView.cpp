/*
 * Gives menu views their common behaviour. Derived views bind their controls by node name through
 * the helpers. The walking methods then set the backdrop, start the fade and slide tweens and
 * return their length, and WalkedIn starts the music and lifts the cover. Update listens for the
 * back key only while the view is the current one and fully in.
 */
#include "ui/ShellView.h"

#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/resources/ResourceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/LoadUIView.h"
#include "ui/UI2DManager.h"
#include "ui/ViewManager.h"

namespace ink {
namespace {
// The first two are seconds; kSlide is the distance, in local units, that a view rises as it
// enters.
constexpr float kWalkIn = 0.25f, kWalkOut = 0.18f, kSlide = 36;

}  // namespace

void ShellView::Reflect(FieldVisitor& v) { v("backdrop", backdrop, FieldOpt::Optional); }

GameObject* ShellView::FindNode(const char* node) { return ui_find::Node(gameObject(), node); }

ui::Text* ShellView::FindText(const char* node) {
  GameObject* g = FindNode(node);
  return g ? g->GetComponent<ui::Text>() : nullptr;
}

// A missing node or component costs a warning, not a failure, so callers that use the result must
// check for null. The action tag is also a name by which the script command "tap" finds the
// button.
ui::Button* ShellView::BindButton(const char* node, const char* action, std::function<void()> fn, bool silent) {
  GameObject* g = FindNode(node);
  ui::Button* b = g ? g->GetComponent<ui::Button>() : nullptr;
  if (!b) {
    log::Warn("{}: no button \"{}\" in its template", gameObject()->name(), node);
    return nullptr;
  }
  b->action = action;
  b->AddListener([fn = std::move(fn), silent] {
    // The sound comes before the action, and a button bound to an empty function still clicks.
    if (!silent) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    if (fn) fn();
  });
  return b;
}

ui::Toggle* ShellView::BindToggle(const char* node, const char* action, std::function<void(bool)> fn) {
  GameObject* g = FindNode(node);
  ui::Toggle* t = g ? g->GetComponent<ui::Toggle>() : nullptr;
  if (!t) {
    log::Warn("{}: no toggle \"{}\" in its template", gameObject()->name(), node);
    return nullptr;
  }
  t->action = action;
  t->AddListener(std::move(fn));
  return t;
}

void ShellView::ShowNode(const char* node, bool show) {
  if (GameObject* g = FindNode(node)) g->SetActive(show);
}

bool ShellView::HasTemplate(const std::string& name) { return ContentResources(engine()).Exists("UI/" + name); }

ui::CanvasGroup* ShellView::group() {
  // Looked up on first use and then kept. A view without a group gets null here, and its fades are
  // skipped while the returned times stay the same.
  if (!group_) group_ = GetComponent<ui::CanvasGroup>();
  return group_;
}

bool ShellView::PreWalkIn() {
  UI2DManager::ShowFor(backdrop);
  return true;
}

float ShellView::WalkIn() {
  auto& tw = engine().Service<TweenManager>();
  if (ui::CanvasGroup* g = group()) {
    // Ends a fade still running on this group; otherwise two tweens would write the same alpha.
    tw.Kill(g);
    g->alpha = 0;
    tw.Fade(g, &g->alpha, 1, kWalkIn).SetEase(Ease::OutQuad).SetRealTime();
  }
  // A short rise into place; the manager has just put the view at its origin.
  Transform* t = transform();
  // The target must be read before the view is shifted down, or the tween would end 36 units too
  // low.
  const Vector3 home = t->localPosition();
  t->SetLocalPosition(home + Vector3{0, -kSlide, 0});
  tw.MoveLocal(t, home, kWalkIn).SetEase(Ease::OutCubic).SetRealTime();
  return kWalkIn;
}

float ShellView::WalkOut() {
  auto& tw = engine().Service<TweenManager>();
  if (ui::CanvasGroup* g = group()) {
    tw.Kill(g);
    // Alpha is not reset first, so a view that leaves halfway through its entrance does not flash
    // to full opacity.
    tw.Fade(g, &g->alpha, 0, kWalkOut).SetEase(Ease::InQuad).SetRealTime();
  }
  return kWalkOut;
}

void ShellView::WalkedIn() {
  // Each screen's own track (the main menu's only when nothing plays); others keep what plays.
  AudioManager::I()->PlayScreenMusic(viewID);
  LoadUIView::Uncover();
}

// Being currentView is not enough: during a change that view may still be moving in, and a back
// press must not act on it yet.
bool ShellView::isCurrent() const {
  if (!ViewManager::Exists()) return false;
  ViewManager* m = ViewManager::I();
  return m->currentView == this && m->walkedIn();
}

void ShellView::Update() {
  if (!isCurrent() || !input::Controls::Of(engine()).GetBackDown()) return;
  OnBackKey();
}

void ShellView::OnBackKey() {
  HandleBackKey(nullptr, nullptr, [this] { OnBack(); });
}

}  // namespace ink
