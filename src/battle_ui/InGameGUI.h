#pragma once
// The battle scene's overlay: fighter panels, banners and the end-of-fight sequences.
// Stub: holds the two panels and logs the sequences it would run; the HUD
// proper comes with the battle UI.
#include "platform/core/Singleton.h"

namespace ink {

class Hub;

class InGameGUI : public SingletonMono<InGameGUI> {
 public:
  void Awake() override;
  Hub* p1Hub = nullptr;
  Hub* p2Hub = nullptr;
  bool startShowDeadOne = false;
  bool menuShown = false;

  void ReadyFX();
  void WinFX();
  void LoseFX();
  void ActEndFight(bool isPlayerWin);
  void ActShowNewEnemy();
  void ShowMenuButton(bool show);

 private:
  Sequence NewEnemySequence();
};

}  // namespace ink
