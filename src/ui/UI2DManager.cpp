/*
 * Keeps one backdrop set active out of the node's children. Awake collects them in child order, so
 * that order must match the UI2D values. Views go through ShowFor, which maps a backdrop name to
 * an index, switches sets if needed and passes the style on to MenuBackdrop for the main menu's
 * set.
 */
#include "ui/UI2DManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/UIAnimator.h"
#include "ui/AnimationSelectMap.h"
#include "ui/MenuBackdrop.h"

namespace ink {

REGISTER_COMPONENT(UI2DManager);

namespace {
// Searches depth first: the object itself, then each child's whole subtree before the next child.
ui::UIAnimator* FirstAnimator(GameObject* go) {
  if (!go) return nullptr;
  if (auto* a = go->GetComponent<ui::UIAnimator>()) return a;
  for (Transform* ch : go->transform()->children())
    if (auto* a = FirstAnimator(ch->gameObject())) return a;
  return nullptr;
}
}  // namespace

void UI2DManager::Reflect(FieldVisitor& v) { v("idUI", idUI, FieldOpt::Optional); }

void UI2DManager::Awake() {
  // The sets are the node's children, in UI2D order.
  if (UIList.empty())
    for (Transform* ch : transform()->children()) UIList.push_back(ch->gameObject());
  if (!UIList.empty()) ShowUI(idUI);
}

void UI2DManager::ShowUI(int ui) {
  // A bad index leaves the current set and idUI as they were.
  if (ui < 0 || ui >= static_cast<int>(UIList.size())) {
    log::Warn("UI2DManager: no backdrop set {}", ui);
    return;
  }
  idUI = ui;
  for (size_t i = 0; i < UIList.size(); ++i)
    if (UIList[i]) UIList[i]->SetActive(static_cast<int>(i) == ui);
}

bool UI2DManager::PlayVS() {
  if (idUI < 0 || idUI >= static_cast<int>(UIList.size())) return false;
  ui::UIAnimator* a = FirstAnimator(UIList[static_cast<size_t>(idUI)]);
  if (!a) return false;
  // The relay must sit on the same object as the animator. Without one the animation still plays,
  // but nothing is told when it ends.
  auto* relay = a->GetComponent<AnimationSelectMap>();
  a->Play("VS", relay ? std::function<void()>([relay] { relay->AnimationMapComplete(); }) : nullptr);
  return true;
}

int UI2DManager::SetFor(const std::string& backdrop) {
  if (backdrop == "arcade") return ARCADE;
  if (backdrop == "versus") return VERSUS;
  if (backdrop == "shop") return SHOP;
  if (backdrop == "selectmode") return SELECTMODE;
  // Names not listed above end up here, which is how "menu" and "plain" share one set.
  return MENU;
}

void UI2DManager::ShowFor(const std::string& backdrop) {
  const int set = SetFor(backdrop);
  if (Exists()) {
    UI2DManager* m = I();
    if (m->idUI != set) m->ShowUI(set);
  }
  // The main menu's set is bright behind the menu and dimmed behind busier screens.
  if (set == MENU) MenuBackdrop::Show(backdrop);
}

}  // namespace ink
