#pragma once
// The main menu: the selected hero idling large, the coin and gem balances,
// the way into a fight, the settings and the how-to-play page, and the day's
// rewards (gift, tasks, online gifts, video reward) with a badge on every
// button that has something waiting. Each visit runs the new-day check and
// opens today's gift until it is claimed. Buttons whose screens come with
// later parts of the game appear once those templates exist, and stay hidden
// until then.
#include <memory>

#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {
namespace ui {
class Image;
}

class DailyTaskPanel;
class HeroUIManager;

class MenuView : public ShellView {
 public:
  HeroUIManager* heroUI = nullptr;  // the hero on show: its ranked figure in its rank aura
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;
  ui::Text* txtHeroName = nullptr;
  ui::Text* txtHeroRank = nullptr;
  ui::Image* imgHeroRank = nullptr;
  GameObject* objTournament = nullptr;
  ui::Text* txtTip = nullptr;
  int showCounter = 0;
  // Badges: something to collect behind the button.
  GameObject* objChestNote = nullptr;
  GameObject* objOnlineRewardNote = nullptr;
  GameObject* objFreeRewardNote = nullptr;
  GameObject* objUpgradeHeroNote = nullptr;
  GameObject* objSpinNote = nullptr;
  GameObject* OBJ_DAILY_TASK_NOTE = nullptr;
  GameObject* OBJ_DAILY_LOGIN_NOTE = nullptr;
  DailyTaskPanel* OBJ_DAILY_TASK_PANEL = nullptr;
  bool dailyTaskPanelOpen = false;
  ui::Text* txtDailyGift = nullptr;
  ui::Text* txtOnlineReward = nullptr;

  MenuView() { backdrop = "menu"; }
  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  bool PreWalkIn() override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;
  void Update() override;
  void Refresh() override;

  void OnStartGame();
  // The quick modes: the arcade screen, and from there training, versus and survival.
  void OnQuickFight();
  void OnStartTournament();
  void OnShop();
  void OnHowToPlay();
  void OnSetting();
  void OnCasino();
  void OnShowChest() override;
  void OnShowConvert();
  void OnAdsAchievement();
  void OnNoelGift();
  void OnConvert();
  void OnExitGame();
  void OnDailyMission();
  void OnDailyLoginReward();

  // Balances and the hero on show.
  void OnRefreshItem();
  // Which optional buttons show: only those whose screens exist.
  void UpdateButtons();

 protected:
  void OnBackKey() override;

 private:
  void ShowHero();
  // The daily-gift button's badge and text follow today's gift.
  void CheckDailyGiftButton();
  void UpdateDailyTexts();
  bool giftDue_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Event::Token questToken_ = 0;
  bool questSubscribed_ = false;
  bool bound_ = false;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
  float tipClock_ = 0;
  size_t tipIndex_ = 0;
};

}  // namespace ink
