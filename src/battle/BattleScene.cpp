/*
 * Registers the battle scene with a builder that creates the GUI, the camera rig with the main
 * camera under it, and last the manager, so the other objects already exist when the manager is
 * added.
 */
#include "battle/BattleScene.h"

#include "battle/CameraFxHandle.h"
#include "battle/InGameManager.h"
#include "battle/SceneIndex.h"
#include "battle_ui/InGameGUI.h"
#include "platform/core/Engine.h"

namespace ink {

void BuildBattleScene(Engine& engine, Scene&) {
  engine.CreateObject("InGameGUI")->AddComponent<InGameGUI>();
  GameObject* rig = engine.CreateObject("CameraRig");
  rig->AddComponent<CameraFxHandle>();
  engine.CreateObject("Main Camera", rig->transform());
  engine.CreateObject("InGameManager")->AddComponent<InGameManager>();
}

void RegisterBattleScene(Engine& engine) { engine.RegisterScene(SceneIndex::Battle, "Battle", BuildBattleScene); }

}  // namespace ink
