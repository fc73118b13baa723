#pragma once
// The tournament's bracket screen: sixteen fighters in four rounds, drawn in
// two halves facing the champion's badge; the stage's caption; play (the next
// round, through the VS screen) or, once the tournament is over, restart; the
// rules popup (shown by itself the first time); and after a won final the
// champion's reward, gems and hero cards, doubled by a video and paid once per
// tournament. The bracket is stored each time the screen is set up.
#include <memory>
#include <string>
#include <vector>

#include "data/save/TournamentData.h"
#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui

class TounamentRoundUI;

class TounamentView : public ShellView {
 public:
  static constexpr int kRewardCards = 5, kRewardGems = 50, kVideoFactor = 2;
  static constexpr float kNoThanksDelay = 2.0f, kDoubledHide = 1.0f;
  static constexpr const char* kLocation = "TournamentView";

  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;
  std::vector<TounamentRoundUI*> tounaments;  // the four columns, round of sixteen first
  std::vector<std::string> icon_default{"slot_locked_0", "slot_locked_1", "slot_locked_2", "slot_locked_3"};
  ui::Image* iconWiner = nullptr;
  ui::Button* btnPlay = nullptr;
  ui::Button* btnRestart = nullptr;
  GameObject* objBlock = nullptr;
  ETounamentRound eRound = ETounamentRound::Round_1_16;
  ui::Text* txtRound = nullptr;
  std::vector<std::string> nameRound{"ROUND: 1-16", "QUARTER FINAL", "SEMI FINAL", "FINAL"};
  ui::RectTransform* tfContent2 = nullptr;
  GameObject* objWin = nullptr;
  GameObject* objNoThanks = nullptr;
  ui::Button* btnX2Reward = nullptr;
  ui::Button* btnNoThanks = nullptr;
  ui::Text* txtValueHero = nullptr;
  ui::Text* txtValueGem = nullptr;
  ui::Image* imgHero = nullptr;
  int32_t IDHero = 0;
  GameObject* objPopupHelp = nullptr;
  ui::Button* btnHep = nullptr;
  ui::RectTransform* tfGem = nullptr;         // where the flying gems land (the gem counter)
  ui::RectTransform* imgGemReward = nullptr;  // where they start

  TounamentView() { backdrop = "versus"; }
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;

  void OnPlay();
  void OnRestart();
  void OnNoThank();
  void OnX2Reward();
  void OnBack() override;
  void OnShopHero();
  void OnRefreshItem();
  void ShowHelp(bool show);
  // Draws every column: rounds up to the stage from the bracket, later ones locked.
  void Redraw();

  bool rewardShown() const;
  bool helpShown() const;

 protected:
  void OnBackKey() override;

 private:
  void Bind();
  void ShowStage();
  void ShowBadge();
  Sequence RewardSequence();
  // Pays the champion's reward (gems and cards, marked paid in the same flush); false when already paid.
  bool PayReward(int factor);
  void FlyGems(int pieces);
  int PickRewardHero();
  bool bound_ = false;
  bool subscribed_ = false;
  bool playing_ = false;  // a round is starting: the play button answers once
  Event::Token itemToken_ = 0;
  SequenceHandle reward_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ink
