#pragma once
// The mode screen: the four quick modes with the shown mode's name, rule and
// difficulty. It accepts VERSUS only ("Comming Soon!" for the others) and GO
// opens the versus screen.
#include "battle/GameManager.h"
#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {

class SelectModeView : public ShellView {
 public:
  GameMode currentGameMode = GameMode::VERSUS;
  GameDifficult currentDifficult = GameDifficult::EASY;  // per view instance, never stored
  ui::Text* LBL_MODE_NAME = nullptr;
  ui::Text* LBL_RULE = nullptr;
  ui::Text* LBL_DIFFICULT = nullptr;
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;

  SelectModeView() { backdrop = "menu"; }
  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;
  void OnBack() override;

  void ShowMode();
  void OnSelectMode(int mode);
  void OnDifficultChange();
  void OnGo();
  void OnRefreshItem();

 private:
  bool bound_ = false;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
