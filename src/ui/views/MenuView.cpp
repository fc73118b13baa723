#include "ui/views/MenuView.h"

#include <iterator>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/ERank.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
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
  if (ui::Button* b = BindButton("BtnPlay", "OnStartGame", [this] { OnStartGame(); })) b->defaultFocus = true;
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
  showCounter += 1;
  Refresh();
}

void MenuView::UpdateButtons() {
  GameManager* gm = GameManager::I();
  // A new player (total level 1) has no tournament yet.
  ShowNode("BtnTournament", HasTemplate("TournamentView") && gm->GetTotalLevel() > 1);
  ShowNode("BtnShop", HasTemplate("ShopView"));
  ShowNode("BtnCasino", HasTemplate("CasinoView"));
  // The shop opens on its chest panel only once the shop has one.
  ShowNode("BtnChest", HasTemplate("PopupShop") && HasTemplate("Shop/TabChestCommon"));
  ShowNode("BtnConvert", HasTemplate("PopupConvert"));
  ShowNode("BtnAdsAchievement", HasTemplate("AchievementDialog"));
  ShowNode("BtnNoelGift", HasTemplate("NoelGiftDialog"));
  ShowNode("BtnCoinPlus", HasTemplate("PopupShop"));
  ShowNode("BtnGemPlus", HasTemplate("PopupShop"));
}

bool MenuView::PreWalkIn() {
  ShellView::PreWalkIn();
  ShowHero();
  OnRefreshItem();
  return true;
}

void MenuView::WalkedIn() {
  ShellView::WalkedIn();
  OnRefreshItem();
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { OnRefreshItem(); });
    subscribed_ = true;
  }
}

void MenuView::Update() {
  ShellView::Update();
  if (!txtTip) return;
  tipClock_ -= engine().time().unscaledDeltaTime;
  if (tipClock_ > 0 && !txtTip->text.empty()) return;
  tipClock_ = kTipSeconds;
  txtTip->SetText(kTips[tipIndex_ % std::size(kTips)]);
  tipIndex_ += 1;
}

void MenuView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

void MenuView::OnDestroy() { WalkedOut(); }

void MenuView::Refresh() { OnRefreshItem(); }

void MenuView::OnRefreshItem() {
  if (!DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  if (txtCoin) txtCoin->SetText(format::Thousands(dm->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(dm->diamond()));
}

void MenuView::ShowHero() {
  int id = GameManager::I()->player();
  const HeroDataRecord* hero = HeroRecord(id);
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
  if (HasTemplate("SelectMapView")) {
    gm->gameMode = GameMode::VERSUS;  // the story runs as VERSUS
    CoverAndSwitch(ViewIndex::SelectMapView);
    return;
  }
  // Until the story map exists, the menu's fight is a quick fight against a random opponent.
  gm->gameMode = GameMode::ARCADE;
  gm->currentHP = 0;
  gm->arcadeLastEnemy.clear();
  gm->RandomMap();
  gm->OnPlay();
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

void MenuView::OnShowChest() { View::OnShowChest(); }

void MenuView::OnShowConvert() {
  if (HasTemplate("PopupConvert")) DialogManager::Show(DialogIndex::PopupConvert);
}

void MenuView::OnAdsAchievement() { DialogManager::Show(DialogIndex::AchievementDialog); }

void MenuView::OnNoelGift() { DialogManager::Show(DialogIndex::NoelGiftDialog); }

void MenuView::OnConvert() { DialogManager::Show(DialogIndex::PopupConvert); }

void MenuView::OnExitGame() { DialogManager::Show(DialogIndex::ExitGameDialog); }

void MenuView::OnBackKey() {
  // An open dialog closes first; otherwise the menu asks whether to quit.
  HandleBackKey(nullptr, nullptr, [] { DialogManager::Show(DialogIndex::ExitGameDialog); });
}

}  // namespace ink
