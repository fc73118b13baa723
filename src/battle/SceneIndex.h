#pragma once
// The engine's build order of the game's scenes.
namespace ink {

struct SceneIndex {
  static constexpr int BootScene = 0;
  static constexpr int EmptyScene = 1;
  static constexpr int MainScene = 2;
  static constexpr int Battle = 3;
  static constexpr int Tutorial = 4;
};

}  // namespace ink
