/*
 * Shows reminders one at a time from a queue of title and body pairs. Install builds the object
 * and points the notifications manager's showNotice at Show, which queues the pair and starts it
 * at once if nothing is up. Update advances the clock, works out the opacity and calls Next when
 * the time is over. shownFor_ is both that clock and the idle flag.
 */
#include "ui/ReminderToast.h"

#include <algorithm>

#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/GameNotificationsManager.h"

namespace ink {

REGISTER_COMPONENT(ReminderToast);

ReminderToast* ReminderToast::Install(Engine& engine) {
  AssetErrors errors;
  GameObject* go = ContentResources(engine).Instantiate(engine, kTemplate, nullptr, errors);
  ReminderToast* toast = go ? go->GetComponent<ReminderToast>() : nullptr;
  if (!toast) {
    log::Error("reminder notices could not be made: {}",
               errors.empty() ? "no ReminderToast on " + std::string(kTemplate) : errors.Join("; "));
    if (go) engine.Destroy(go);
    return nullptr;
  }
  // The callback keeps a bare pointer to the toast, which is why OnDestroy has to clear it.
  GameNotificationsManager::I()->showNotice = [toast](const std::string& title, const std::string& body) {
    toast->Show(title, body);
  };
  return toast;
}

void ReminderToast::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  GameObject* root = gameObject();
  if (GameObject* n = ui_find::Node(root, "Toast")) group = n->GetComponent<ui::CanvasGroup>();
  txtTitle = ui_find::Get<ui::Text>(root, "txtTitle");
  txtBody = ui_find::Get<ui::Text>(root, "txtBody");
  if (group) {
    group->alpha = 0;
    group->blocksRaycasts = false;
  }
}

void ReminderToast::OnDestroy() {
  if (GameNotificationsManager::Exists()) GameNotificationsManager::I()->showNotice = nullptr;
}

void ReminderToast::Show(const std::string& title, const std::string& body) {
  queue_.emplace_back(title, body);
  if (!showing()) Next();
}

void ReminderToast::Next() {
  // Idle is set first, so an empty queue leaves showing() false and the next Show starts its
  // notice directly.
  shownFor_ = -1;
  if (queue_.empty()) return;
  // The pair is moved into locals before pop_front destroys the element it came from.
  auto [title, body] = std::move(queue_.front());
  queue_.pop_front();
  if (txtTitle) txtTitle->SetText(title);
  if (txtBody) txtBody->SetText(body);
  shownFor_ = 0;
}

void ReminderToast::Update() {
  if (!showing()) return;
  shownFor_ += engine().time().unscaledDeltaTime;
  const float total = kFade + kHold + kFade;
  if (group) {
    // The lower ramp wins. With a total of 4.6 s, both 0.15 s and 4.45 s give 0.5; in the middle
    // both ramps exceed 1 and are clamped.
    const float in = shownFor_ / kFade, out = (total - shownFor_) / kFade;
    group->alpha = std::clamp(std::min(in, out), 0.0f, 1.0f);
  }
  if (shownFor_ >= total) {
    if (group) group->alpha = 0;
    Next();
  }
}

}  // namespace ink
