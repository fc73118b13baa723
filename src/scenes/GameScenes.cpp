/*
 * Registers the scene builders with the engine under their build indices and fills in the routes
 * by which a fight leaves for other screens. The menu scenes make sure the global GUI exists and
 * then instantiate a UI resource, while the tutorial layers its own UI over an ordinary battle.
 * The tutorial flag in GameManager is shared state: the tutorial scene raises it and the main
 * scene lowers it.
 */
#include "scenes/GameScenes.h"

#include "scenes/BattleScene.h"
#include "battle/GameManager.h"
#include "battle/SceneIndex.h"
#include "battle/SceneRoutes.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "ui/GlobalGUI.h"
#include "ui/LoadMainMenu.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"

namespace ink {
namespace {
void Build(Engine& engine, const char* path) {
  AssetErrors errors;
  // A failed instantiate only logs its messages; the scene load carries on without that resource.
  if (!ContentResources(engine).Instantiate(engine, path, nullptr, errors))
    for (auto& m : errors.messages) log::Error("{}", m);
}
}  // namespace

void BuildBootScene(Engine& engine) {
  GlobalGUI::Ensure(engine);
  Build(engine, "UI/BootScene");
}

void BuildMainScene(Engine& engine) {
  // Back in the menus, any fight from here on is an ordinary one.
  GameManager::I()->isTutorialBattle = false;
  GlobalGUI::Ensure(engine);
  Build(engine, "UI/MainScene");
}

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(SceneIndex::BootScene, "BootScene", [](Engine& e, Scene&) { BuildBootScene(e); });
  engine.RegisterScene(SceneIndex::EmptyScene, "EmptyScene", [](Engine&, Scene&) {});
  engine.RegisterScene(SceneIndex::MainScene, "MainScene", [](Engine& e, Scene&) { BuildMainScene(e); });
  RegisterBattleScene(engine);
  // The tutorial fight is a battle with the tutorial's flag up and its script and prompts on top.
  engine.RegisterScene(SceneIndex::Tutorial, "Tutorial", [](Engine& e, Scene& s) {
    // Raised before the battle is built, so code run during building already sees a tutorial.
    GameManager::I()->isTutorialBattle = true;
    BuildBattleScene(e, s);
    Build(e, "UI/TutorialScene");
  });

  SceneRoutes& routes = engine.Service<SceneRoutes>();
  // With no global GUI or loading screen, the route loads the scene directly.
  routes.showBackground = [&engine](int sceneIndex) {
    if (GlobalGUI::Exists() && GlobalGUI::I()->loadMainMenu)
      GlobalGUI::I()->loadMainMenu->ShowBackground(sceneIndex);
    else
      engine.LoadSceneAsync(sceneIndex);
  };
  routes.openPreparation = [&engine] {
    // False tells the caller that no view was opened, so it has to go on another way.
    if (!ContentResources(engine).Exists("UI/PrepareFightView") || !ViewManager::Exists()) return false;
    LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::PrepareFightView); });
    return true;
  };
}

}  // namespace ink
