#pragma once
// The battle scene (SceneIndex::Battle): the HUD, the camera rig and the
// battle driver, which builds the arena and the fighters when it starts. This
// layer sits above the fight and its presentation and wires the two: the fight
// announces (BattleEvents), the HUD and the menus listen.
namespace ink {

class Engine;
class Scene;

void RegisterBattleScene(Engine& engine);
void BuildBattleScene(Engine& engine, Scene& scene);

}  // namespace ink
