/*
 * Drives the main menu: it shows the buttons whose targets exist, keeps amounts and badges up to
 * date, and opens the other screens. Setup rolls the daily state over before reading it; PreWalkIn
 * fills the hero and amounts, and WalkedIn opens a due daily gift and subscribes to item changes.
 * Update then runs the daily timers and the rotating tips. OnRefreshItem redraws the amounts and
 * several badges from the save data, while the task and login badges have paths of their own.
 * OnDestroy ends both subscriptions.
 */
#include "ui/views/MenuView.h"

#include <iterator>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/ERank.h"
#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "economy/DailyRules.h"
#include "economy/DailyTaskPanel.h"
#include "economy/PopupDailyGift.h"
#include "economy/Schedules.h"
#include "meta/HeroReady.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "services/TrueTime.h"
#include "ui/DevOptions.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/HeroUIManager.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(MenuView);

namespace {
// The menu's rotating tips.
constexpr const char* kTips[] = {
    "Hold CHARGE to refill KI; a full bar stops the charge. Your rank-ups show as you enter a fight.",
    "Tap ATK up to four times for a combo; each press counts once the last blow has swung.",
    "Two beams that meet lock in a clash: tap fast to push yours forward.",
    "TELEPORT with the stick centred dashes next to your rival and strikes.",
    "While charging, ATK launches the strong dash attack and BLOCK the counter.",
    "A dimmed button with a lock is a move you cannot use right now.",
};
// Counted down in unscaled time by Update, so the time scale does not change how long a tip stays.
constexpr float kTipSeconds = 7.0f;

// Switch to a view behind the short fade.
void CoverAndSwitch(ViewIndex v) {
  LoadUIView::Cover([v] { ViewManager::SwitchView(v); });
}
}  // namespace

void MenuView::Awake() {
  if (bound_) return;
  bound_ = true;
  heroUI = FindNode("HeroFigure") ? FindNode("HeroFigure")->GetComponent<HeroUIManager>() : nullptr;
  txtCoin = FindText("TxtCoin");
  txtGem = FindText("TxtGem");
  txtHeroName = FindText("TxtHeroName");
  txtHeroRank = FindText("TxtHeroRank");
  if (GameObject* g = FindNode("ImgHeroRank")) imgHeroRank = g->GetComponent<ui::Image>();
  objTournament = FindNode("BtnTournament");
  txtTip = FindText("TxtTip");
  GameObject* root = gameObject();
  objChestNote = ui_find::Node(root, "objChestNote");
  objOnlineRewardNote = ui_find::Node(root, "objOnlineRewardNote");
  objFreeRewardNote = ui_find::Node(root, "objFreeRewardNote");
  objUpgradeHeroNote = ui_find::Node(root, "objUpgradeHeroNote");
  objSpinNote = ui_find::Node(root, "objSpinNote");
  OBJ_DAILY_TASK_NOTE = ui_find::Node(root, "OBJ_DAILY_TASK_NOTE");
  OBJ_DAILY_LOGIN_NOTE = ui_find::Node(root, "OBJ_DAILY_LOGIN_NOTE");
  // May be null: Setup then asks DailyTaskPanel::AnyTaskReady instead, UpdateButtons hides the
  // button and OnDailyMission does nothing.
  OBJ_DAILY_TASK_PANEL = ui_find::Get<DailyTaskPanel>(root, "OBJ_DAILY_TASK_PANEL");
  txtDailyGift = ui_find::Get<ui::Text>(root, "txtDailyGift");
  txtOnlineReward = ui_find::Get<ui::Text>(root, "txtOnlineReward");
  BindButton(
      "BtnDailyTask", "OnDailyMission", [this] { OnDailyMission(); }, /*silent=*/true);
  BindButton("BtnDailyGift", "OnDailyLoginReward", [this] { OnDailyLoginReward(); });
  if (ui::Button* b = BindButton("BtnPlay", "OnStartGame", [this] { OnStartGame(); })) b->defaultFocus = true;
  BindButton("BtnQuickFight", "OnQuickFight", [this] { OnQuickFight(); });
  BindButton("BtnTournament", "OnStartTournament", [this] { OnStartTournament(); });
  BindButton("BtnShop", "OnShop", [this] { OnShop(); });
  BindButton("BtnHowToPlay", "OnHowToPlay", [this] { OnHowToPlay(); });
  BindButton("BtnSetting", "OnSetting", [this] { OnSetting(); });
  BindButton("BtnCasino", "OnCasino", [this] { OnCasino(); });
  BindButton(
      "BtnChest", "OnShowChest", [this] { OnShowChest(); }, /*silent=*/true);
  BindButton(
      "BtnConvert", "OnShowConvert", [this] { OnShowConvert(); }, /*silent=*/true);
  BindButton("BtnAdsAchievement", "OnAdsAchievement", [this] { OnAdsAchievement(); });
  BindButton("BtnNoelGift", "OnNoelGift", [this] { OnNoelGift(); });
  BindButton("BtnExit", "OnExitGame", [this] { OnExitGame(); });
  BindButton("BtnCoinPlus", "OnShowCoinPacks", [this] { OnShowCoinPacks(); });
  BindButton("BtnGemPlus", "OnShowGemPacks", [this] { OnShowGemPacks(); });
}

void MenuView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  UpdateButtons();
  DataManager* dm = DataManager::Exists() ? DataManager::I() : nullptr;
  // Has to run before the task badge, the LOGIN mission and the gift check below, so that they
  // work on the new day's data.
  if (dm) dm->CheckResetNewDay();
  if (dm && !questSubscribed_) {
    // This subscription lasts from the first Setup with save data to OnDestroy, so the task badge
    // follows quests even after WalkedOut, where the item subscription ends.
    questToken_ = dm->OnDailyQuestUpdate.Subscribe(
        [this] { ui_find::Show(OBJ_DAILY_TASK_NOTE, DailyTaskPanel::AnyTaskReady()); });
    questSubscribed_ = true;
  }
  const bool tasksReady =
      OBJ_DAILY_TASK_PANEL ? OBJ_DAILY_TASK_PANEL->CheckDailyTask() : DailyTaskPanel::AnyTaskReady();
  ui_find::Show(OBJ_DAILY_TASK_NOTE, tasksReady);
  dailyTaskPanelOpen = false;
  showCounter += 1;
  Refresh();
  if (!dm) return;
  dm->UpdateDailyMission(static_cast<int>(DailyMissionType::LOGIN), 1);
  // Today's gift opens by itself once per visit until it is claimed, once the menu is on screen.
  giftDue_ = !dm->isCollectDailyGift() && !engine().Service<DevOptions>().noDailyGift && HasTemplate("PopupDailyGift");
}

// Ties buttons to what they open: a missing template or task panel hides the button, so a press
// cannot ask for a screen that is not there. The tournament also needs a total level above 1, so
// at 1 it is hidden and at 2 it shows.
void MenuView::UpdateButtons() {
  GameManager* gm = GameManager::I();
  // A new player (total level 1) has no tournament yet.
  ShowNode("BtnTournament", HasTemplate("TournamentView") && gm->GetTotalLevel() > 1);
  ShowNode("BtnShop", HasTemplate("ShopView"));
  ShowNode("BtnQuickFight", HasTemplate("ArcadeView"));
  ShowNode("BtnCasino", HasTemplate("CasinoView"));
  // The shop opens on its chest panel only once the shop has one.
  ShowNode("BtnChest", HasTemplate("PopupShop") && HasTemplate("Shop/TabChestCommon"));
  ShowNode("BtnConvert", HasTemplate("PopupConvert"));
  ShowNode("BtnAdsAchievement", HasTemplate("AchievementDialog"));
  ShowNode("BtnNoelGift", HasTemplate("NoelGiftDialog"));
  ShowNode("BtnDailyGift", HasTemplate("PopupDailyGift"));
  ShowNode("BtnDailyTask", OBJ_DAILY_TASK_PANEL != nullptr);
  ShowNode("BtnCoinPlus", HasTemplate("PopupShop"));
  ShowNode("BtnGemPlus", HasTemplate("PopupShop"));
}

// Draws the hero and amounts ahead of WalkedIn, which repeats the amounts because a change in
// between would come before its subscription.
bool MenuView::PreWalkIn() {
  ShellView::PreWalkIn();
  ShowHero();
  OnRefreshItem();
  return true;
}

void MenuView::WalkedIn() {
  ShellView::WalkedIn();
  OnRefreshItem();
  if (giftDue_) {
    // Cleared before the popup opens, so a later WalkedIn without a new Setup does not open it
    // again. The claim is then checked afresh, as it may have changed since Setup.
    giftDue_ = false;
    if (DataManager::Exists() && !DataManager::I()->isCollectDailyGift()) OnDailyLoginReward();
  }
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { OnRefreshItem(); });
    subscribed_ = true;
  }
}

void MenuView::Update() {
  ShellView::Update();
  // Stands before the tip code because that returns early while a tip is still up.
  UpdateDailyTexts();
  if (!txtTip) return;
  tipClock_ -= engine().time().unscaledDeltaTime;
  // The test for empty text lets the first tip appear at once, whatever the clock holds.
  if (tipClock_ > 0 && !txtTip->text.empty()) return;
  tipClock_ = kTipSeconds;
  // tipIndex_ keeps growing and the remainder wraps it: with six tips, index 6 shows tip 0 again.
  txtTip->SetText(kTips[tipIndex_ % std::size(kTips)]);
  tipIndex_ += 1;
}

// The flag pairs an Unsubscribe with its Subscribe, so when OnDestroy calls this after a normal
// walk-out nothing happens.
void MenuView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

void MenuView::OnDestroy() {
  WalkedOut();
  if (questSubscribed_ && DataManager::Exists()) DataManager::I()->OnDailyQuestUpdate.Unsubscribe(questToken_);
  questSubscribed_ = false;
}

void MenuView::Refresh() {
  CheckDailyGiftButton();
  OnRefreshItem();
}

void MenuView::CheckDailyGiftButton() {
  if (!DataManager::Exists()) return;
  ui_find::Show(OBJ_DAILY_LOGIN_NOTE, DailyGiftBadge(DataManager::I()->isCollectDailyGift()));
}

void MenuView::UpdateDailyTexts() {
  if (!DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  const int seconds = TrueTime::main().time_get_online_reward;
  const int counter = dm->get_online_reward_counter();
  // The online seconds tick on their own: this badge is checked every frame.
  ui_find::Show(objOnlineRewardNote, OnlineBadge(counter, seconds));
  if (txtOnlineReward) txtOnlineReward->SetText(OnlineButtonText(counter, seconds));
  // Until the gift is claimed the text is a fixed label; afterwards it is a running countdown,
  // which is why Update rewrites it.
  if (txtDailyGift)
    txtDailyGift->SetText(dm->isCollectDailyGift()
                              ? CurrentUser::main()._OnedaySchedule->GetTimerMinutesAndHourAndSecond()
                              : "Daily Gift");
}

// Runs from Setup, PreWalkIn and WalkedIn as well as on item changes, so it must not rely on the
// subscription. Without save data the texts and badges stay as they are.
void MenuView::OnRefreshItem() {
  if (!DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  if (txtCoin) txtCoin->SetText(format::Thousands(dm->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(dm->diamond()));
  // The chest badge shows only with its button, which shows once the chest screens exist.
  CurrentUser& u = CurrentUser::main();
  const bool chestButton = objChestNote && objChestNote->transform()->parent() &&
                           objChestNote->transform()->parent()->gameObject()->activeSelf();
  // A schedule that is not counting down is handed over as true, one flag for the common chest and
  // one for the epic, followed by their keys in the same order.
  ui_find::Show(objChestNote,
                chestButton && ChestBadge(!u._CommonChestSchedule->IsCounDown(), !u._EpicChestSchedule->IsCounDown(),
                                          dm->commonkey(), dm->epickey()));
  // The spin badge follows the lucky wheel's video spin; without a wheel there is none to offer.
  ui_find::Show(objSpinNote, false);
  ui_find::Show(objFreeRewardNote, FreeRewardBadge(dm->isGetFreeVideoReward(), dm->totalAdsWatched()));
  ui_find::Show(objUpgradeHeroNote, CanUpgradeOrUnlockHero());
  UpdateDailyTexts();
}

void MenuView::ShowHero() {
  int id = GameManager::I()->player();
  const HeroDataRecord* hero = HeroRecord(id);
  // The fallback also sets id to 0, so the figure drawn by OnShow is the same hero as in the name
  // and rank texts.
  if (!hero) hero = HeroRecord(id = 0);
  if (!hero) return;
  const int rank = HeroRank(*hero);
  const std::string rankName = RankName(static_cast<ERank>(rank));
  if (heroUI) heroUI->OnShow(id);
  if (txtHeroName) txtHeroName->SetText(format::Upper(hero->name));
  if (txtHeroRank) txtHeroRank->SetText(rankName);
  if (imgHeroRank) imgHeroRank->SetSprite("rank_" + rankName);
}

void MenuView::OnStartGame() {
  GameManager* gm = GameManager::I();
  // Cleared for both branches, since an earlier quick fight may have left it true.
  gm->quickMatch = false;
  if (HasTemplate("SelectMapView")) {
    gm->gameMode = GameMode::VERSUS;  // the story runs as VERSUS
    CoverAndSwitch(ViewIndex::SelectMapView);
    return;
  }
  // Until the story map exists, the menu's fight is a quick fight against a random opponent.
  gm->gameMode = GameMode::ARCADE;
  // Clears what an earlier arcade fight may have left behind, before the map is picked and the
  // fight begins.
  gm->currentHP = 0;
  gm->arcadeLastEnemy.clear();
  gm->RandomMap();
  gm->OnPlay();
}

void MenuView::OnQuickFight() {
  GameManager* gm = GameManager::I();
  gm->gameMode = GameMode::ARCADE;
  // Tells this fight from the one OnStartGame begins without a story map, which also runs as
  // ARCADE but with quickMatch false.
  gm->quickMatch = true;
  CoverAndSwitch(ViewIndex::ArcadeView);
}

void MenuView::OnStartTournament() {
  AudioManager::I()->StopMusic();
  GameManager::I()->gameMode = GameMode::TOURNAMENT;
  // The interstitial comes with the ads; either way the tournament opens.
  CoverAndSwitch(ViewIndex::TournamentView);
}

void MenuView::OnShop() { CoverAndSwitch(ViewIndex::ShopView); }

void MenuView::OnHowToPlay() {
  CoverAndSwitch(HasTemplate("TutorialView") ? ViewIndex::TutorialView : ViewIndex::HelpView);
}

void MenuView::OnSetting() { CoverAndSwitch(ViewIndex::SettingView); }

void MenuView::OnCasino() { CoverAndSwitch(ViewIndex::CasinoView); }

// The View:: prefix is needed: without it the call would find this same method and recurse without
// end.
void MenuView::OnShowChest() { View::OnShowChest(); }

void MenuView::OnShowConvert() {
  if (HasTemplate("PopupConvert")) DialogManager::Show(DialogIndex::PopupConvert);
}

void MenuView::OnAdsAchievement() { DialogManager::Show(DialogIndex::AchievementDialog); }

void MenuView::OnNoelGift() { DialogManager::Show(DialogIndex::NoelGiftDialog); }

void MenuView::OnConvert() { DialogManager::Show(DialogIndex::PopupConvert); }

void MenuView::OnExitGame() { DialogManager::Show(DialogIndex::ExitGameDialog); }

void MenuView::OnDailyMission() {
  if (!OBJ_DAILY_TASK_PANEL) return;
  // Read from the panel rather than from the stored dailyTaskPanelOpen, so a panel opened or
  // closed elsewhere cannot put the toggle out of step. The sound follows the new state, not the
  // old one.
  dailyTaskPanelOpen = !OBJ_DAILY_TASK_PANEL->isOpen;
  AudioManager::I()->PlaySound(dailyTaskPanelOpen ? MenuSoundIndex::CLICK : MenuSoundIndex::BACK);
  if (dailyTaskPanelOpen)
    OBJ_DAILY_TASK_PANEL->Open();
  else
    OBJ_DAILY_TASK_PANEL->Close();
  // Hidden on closing as well as on opening; it comes back when a quest update or Setup finds a
  // task ready.
  ui_find::Show(OBJ_DAILY_TASK_NOTE, false);
}

void MenuView::OnDailyLoginReward() {
  auto p = std::make_shared<PopupDailyGiftParams>();
  // The popup may close after this view is gone (a scene change): the calls check first.
  std::weak_ptr<int> alive = alive_;
  // The weak pointer is captured beside this because it can still be tested once the view is gone,
  // while this cannot. A claim redraws the amounts and badges; closing the popup rechecks just the
  // login badge.
  p->claimCallback = [this, alive] {
    if (!alive.expired()) Refresh();
  };
  p->onClose = [this, alive](bool) {
    if (!alive.expired()) CheckDailyGiftButton();
  };
  ViewManager::ShowPopupDailyGift(p);
}

void MenuView::OnBackKey() {
  // An open dialog closes first, then the task panel; otherwise the menu asks whether to quit.
  HandleBackKey(nullptr, nullptr, [this] {
    // This path closes the panel without OnDailyMission, so it clears dailyTaskPanelOpen itself.
    // The return keeps the same press from also opening the exit dialog.
    if (OBJ_DAILY_TASK_PANEL && OBJ_DAILY_TASK_PANEL->isOpen) {
      AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
      OBJ_DAILY_TASK_PANEL->Close();
      dailyTaskPanelOpen = false;
      return;
    }
    DialogManager::Show(DialogIndex::ExitGameDialog);
  });
}

}  // namespace ink
