#pragma once
// The result view of the quick modes, over the battle: won or lost, the coins
// of the fight and the bonus, a video that doubles them, and the ways on (main
// menu, continue to the mode's screen, rematch). While the player's fall still
// has a revive left it offers the revive instead (by video or for gems).
#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {

class RewardView : public ShellView {
 public:
  static constexpr int kGemsToReborn = 100;  // what a gem revive costs everywhere
  int32_t bonusWhenLose = 50;
  int32_t reward = 0;
  int32_t bonus = 0;
  bool changeScene = false;  // claimed and leaving: a second press does nothing

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void OnEnable() override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;
  void OnBack() override;

  // The player's fighter is down, the fight not decided, and a revive is left.
  static bool ReviveOffered();
  void OnClaim();
  void OnMainMenu();
  void OnContinue();
  void OnRematch();
  void OnReborn();
  void OnRebornDiamond();
  void OnX2();
  void OnRefreshItem();

 private:
  void ShowLabels();
  void ShowButtons(bool mainMenu, bool reborn, bool continueOn, bool rematch, bool x2);
  void RefreshVideoButton();
  void Revive();
  bool won_ = false;
  bool reviving_ = false;  // this showing offers the revive
  bool bound_ = false;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
