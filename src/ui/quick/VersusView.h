#pragma once
// The screen of VERSUS and TRANING quick fights: side 1 picks a hero and
// confirms, side 2 picks the opponent and confirms ("SELECT", "WAITING",
// "CANCEL"; in TRANING side 1's confirmation is enough), then the arena and
// START. The difficulty sets the reward shown, which is what a win pays.
#include "ui/quick/QuickModeScreen.h"

namespace ink {

class VersusView : public QuickModeScreen {
 public:
  static constexpr const char* kHeroList = "FighterList";
  static constexpr const char* kOpponentList = "OpponentList";

  bool p1Choose = true;   // side 1 is still choosing
  bool p2Choose = false;  // side 2 has confirmed: the fight can start
  int32_t heroIndex = 0;
  int32_t opponentIndex = 0;
  ui::Text* txtSelectP1 = nullptr;
  ui::Text* txtSelectP2 = nullptr;
  ui::Text* txtNameP1 = nullptr;
  ui::Text* txtNameP2 = nullptr;
  HeroFigure* P1Image = nullptr;
  HeroFigure* P2Image = nullptr;

  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void WalkedIn() override;
  void OnBack() override;

  void ResetData();
  void OnP1ChooseDone();
  void OnP2ChooseDone();
  void StartGame();
  void OnSelectBackground(int index);
  void OnChooseHero(int index);
  void OnChooseOpponent(int index);
  // VERSUS <-> TRANING.
  void OnToggleMode();
  void OnArcade();

 private:
  void ShowStart();
  void ShowTitle();
  bool bound_ = false;
};

}  // namespace ink
