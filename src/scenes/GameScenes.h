#pragma once
// The game's scenes by build index (SceneIndex): boot, empty, main menus,
// battle and the tutorial fight, and the routes the fight takes through the
// shell's loading covers and menus.
namespace ink {

class Engine;

void RegisterGameScenes(Engine& engine);
// Builders, for tests.
void BuildBootScene(Engine& engine);
void BuildMainScene(Engine& engine);

}  // namespace ink
