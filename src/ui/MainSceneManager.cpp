#include "ui/MainSceneManager.h"

#include "battle/GameManager.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "ui/GlobalGUI.h"
#include "ui/LoadMainMenu.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(MainSceneManager);

void MainSceneManager::Reflect(FieldVisitor& v) { v.Ref("viewManager", viewManager); }

void MainSceneManager::Awake() {
  ViewManager* vm = viewManager ? viewManager : ViewManager::I();
  GameManager* gm = GameManager::I();
  ViewIndex first = gm->defaultViewIndex;
  const char* name = ViewTemplate(first);
  if (!*name || !ContentResources(engine()).Exists(std::string("UI/") + name)) {
    // A screen the game does not have yet: open the main menu instead of a blank one.
    log::Warn("the menus were asked to open on {}, which does not exist yet; opening the main menu", ViewName(first));
    first = ViewIndex::MenuView;
  }
  vm->currentViewIndex = first;
  vm->paramSwitchView = gm->viewParams;
  vm->switchAction = [] {
    GameManager::I()->viewParams = nullptr;
    if (GlobalGUI::Exists() && GlobalGUI::I()->loadMainMenu) GlobalGUI::I()->loadMainMenu->HideBackground();
  };
}

void MainSceneManager::Start() { StartSequence(Watch()); }

Sequence MainSceneManager::Watch() {
  // A first view that cannot be shown must not leave the cover up for good.
  for (float t = 0; t < 10.0f; t += engine().time().unscaledDeltaTime) {
    co_await NextFrame{};
    ViewManager* vm = viewManager ? viewManager : ViewManager::I();
    if (vm->walkedIn()) co_return;
  }
  log::Error("the menus did not show a view within 10 s; taking the loading cover away");
  if (GlobalGUI::Exists() && GlobalGUI::I()->loadMainMenu) GlobalGUI::I()->loadMainMenu->HideBackground();
}

}  // namespace ink
