#include "scenes/BattleScene.h"

#include "battle/InGameManager.h"
#include "battle/SceneIndex.h"
#include "battle_ui/InGameGUI.h"
#include "ui/ViewManager.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

void BuildBattleScene(Engine& engine, Scene&) {
  if (auto* watch = engine.FindService<BattleSceneWatch>(); watch && watch->beforeBuild) watch->beforeBuild();
  // The result popups of an earlier battle go; without a view manager there are none.
  if (ViewManager::Exists()) ViewManager::I()->OnResetPopup();
  // The HUD first: it listens to the fight from the moment the driver builds it.
  engine.CreateObject("InGameGUI")->AddComponent<InGameGUI>();
  AssetErrors errors;
  if (!ContentResources(engine).Instantiate(engine, "Battle/CameraRig", nullptr, errors))
    for (auto& m : errors.messages) log::Error("{}", m);
  engine.CreateObject("InGameManager")->AddComponent<InGameManager>();
}

void RegisterBattleScene(Engine& engine) { engine.RegisterScene(SceneIndex::Battle, "Battle", BuildBattleScene); }

}  // namespace ink
