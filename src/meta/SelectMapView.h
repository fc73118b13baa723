#pragma once
// The story map screen's class-wide selection, read by the battle.
// Stub: only the two selected indices; the screen itself comes with story mode.
namespace ink {

struct SelectMapView {
  static inline int LevelSelected = 0;
  static inline int MapSelected = 0;
};

}  // namespace ink
