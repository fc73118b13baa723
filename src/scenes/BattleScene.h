#pragma once
// The battle scene (SceneIndex::Battle): the HUD, the camera rig and the
// battle driver, which builds the arena and the fighters when it starts. This
// layer sits above the fight and its presentation and wires the two: the fight
// announces (BattleEvents), the HUD and the menus listen.
#include <functional>

namespace ink {

class Engine;
class Scene;

// Told as each battle scene starts to build, before anything of the fight has
// read the match configuration (a recording notes what the fight will read).
struct BattleSceneWatch {
  std::function<void()> beforeBuild;
};

void RegisterBattleScene(Engine& engine);
void BuildBattleScene(Engine& engine, Scene& scene);

}  // namespace ink
