#pragma once
// The quick fight screen of ARCADE and SURVIVAL: pick a hero (unlocked heroes
// first; a locked one offers the hero shop), the difficulty, the arena and the
// mode, then fight a random opponent. Leads on to the training and versus
// screen and to the mode screen.
#include "ui/quick/QuickModeScreen.h"

namespace ink {

class ArcadeView : public QuickModeScreen {
 public:
  static constexpr const char* kHeroList = "FighterList";

  int32_t currentIndex = 0;  // the chosen hero
  HeroFigure* charImage = nullptr;
  ui::Text* txtNameP1 = nullptr;

  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void WalkedIn() override;
  void OnBack() override;

  void InitFighterList();
  void CheckUnlockData();
  void OnChooseFighter(int chooseIndex);
  // ARCADE <-> SURVIVAL.
  void OnToggleMode();
  void OnFight();
  void OnOtherModes();
  void OnAllModes();

 private:
  void ShowTitle();
  bool bound_ = false;
};

}  // namespace ink
