/*
 * Shows the end of a lost story fight: it stops the music, refreshes the balances, marks the
 * upgrade button when something is within reach and reports the loss. Bind connects the widgets
 * once, and Show then prepares the popup for each use. Home, upgrade and the back key go out
 * through Leave, which shares the leaving_ flag, while replay opens the booster dialog for the
 * same level.
 */
#include "battle_ui/PopupLose.h"

#include <string>

#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle_ui/ResultPopupActions.h"
#include "data/ConfigDataManager.h"
#include "data/save/DataManager.h"
#include "meta/BoosterDialog.h"
#include "meta/StoryRules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(PopupLose);

namespace {
// Accepts a null button, so lookups in Bind can be passed straight in even when the template lacks
// the node.
void Tag(ui::Button* b, const char* action, std::function<void()> fn) {
  if (!b) return;
  b->action = action;
  b->AddListener(std::move(fn));
}
}  // namespace

void PopupLose::Awake() { Bind(); }

void PopupLose::Bind() {
  // Awake and Show both call Bind, because either may come first. Without this guard the listeners
  // would be added twice and one press would act twice.
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  txtCoin = ui_find::Get<ui::Text>(r, "txtCoin");
  txtDiamond = ui_find::Get<ui::Text>(r, "txtDiamond");
  noteSpin = ui_find::Node(r, "noteSpin");
  noteUpgrade = ui_find::Node(r, "noteUpgrade");
  Tag(ui_find::Get<ui::Button>(r, "btnHome"), "OnHome", [this] { OnHome(); });
  Tag(ui_find::Get<ui::Button>(r, "btnReplay"), "OnReplay", [this] { OnReplay(); });
  Tag(ui_find::Get<ui::Button>(r, "btnUpgrade"), "OnUpgrade", [this] { OnUpgrade(); });
  Tag(ui_find::Get<ui::Button>(r, "BtnCoinPlus"), "OnShowCoinPacks", [] { result_popup::ShowShop(PopupShopParams::TypePopup::COINS); });
  Tag(ui_find::Get<ui::Button>(r, "BtnGemPlus"), "OnShowGemPacks", [] { result_popup::ShowShop(PopupShopParams::TypePopup::GEMS); });
  if (auto* b = ui_find::Get<ui::Button>(r, "btnReplay")) b->defaultFocus = true;
  // The casino and the card exchange come with the economy's screens.
  for (const char* n : {"btnSpin", "btnConvert"})
    if (GameObject* g = ui_find::Node(r, n)) g->SetActive(false);
}

// Returns at the first hero within reach, and answers false while the hero table or either manager
// is missing.
bool PopupLose::AnyUpgrade() {
  const auto& heroes = ConfigDataManager::configHeroData();
  if (!heroes || !DataManager::Exists() || !GameManager::Exists()) return false;
  DataManager* dm = DataManager::I();
  const int total = GameManager::I()->GetTotalLevel();
  for (size_t i = 0; i < heroes->records.size(); ++i) {
    const HeroDataRecord& h = heroes->records[i];
    // The hero's position in the table is also the key of its card count, so the order of the
    // records matters.
    const int cards = dm->GetFragment(static_cast<int>(i));
    // An unlocked hero needs both the price, in gems or gold, and the cards. A locked hero needs
    // only one route: enough gems at any level, or enough cards plus the required level count.
    // With 400 gems, a hero that unlocks for 300 counts even if its level is not reached.
    if (h.getUnlocked()) {
      if (!h.isShowUpgrade()) continue;
      const auto up = h.getUpgradeCost();
      const auto price = up.GetCoin();
      const int balance = price.currencyType == CurrencyType::GEM ? dm->diamond() : dm->gold();
      if (price.value < balance && up.GetFragment().value < cards) return true;
    } else if (h.getGemUnlock() < dm->diamond() || (h.getFragmentUnlock() < cards && total >= h.getLevelRequire())) {
      return true;
    }
  }
  return false;
}

void PopupLose::Show() {
  Bind();
  gameObject()->SetActive(true);
  // Cleared on each Show, since the flag is handed to the shared leave step and may still be set
  // from an earlier use.
  leaving_ = false;
  AudioManager::I()->StopMusic();
  AudioManager::I()->PlaySound(MenuSoundIndex::POPUP_LOSE);
  if (noteSpin) noteSpin->SetActive(false);
  if (noteUpgrade) noteUpgrade->SetActive(AnyUpgrade());
  if (InGameManager* battle = InGameManager::Find()) battle->isFighting = false;
  if (DataManager::Exists()) {
    if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
    if (txtDiamond) txtDiamond->SetText(format::Thousands(DataManager::I()->diamond()));
  }
  GameManager* gm = GameManager::I();
  // The selection still points at the level just lost, because losing does not move it on; the
  // report relies on that.
  AnalyticsManager::instance().winrate(std::to_string(story::LevelNumber(gm->levelSelected, gm->mapSelected)), "lose",
                                       "0");
  log::Info("lose popup: level {}.{} {}", gm->mapSelected + 1, gm->levelSelected + 1, gm->dif() == 1 ? "HARD" : "EASY");
}

void PopupLose::Update() {
  if (!gameObject()->activeInHierarchy() || !input::Controls::Of(engine()).GetBackDown()) return;
  // An open dialog takes the back key first. One marked isSkipDevice stays open, yet the key is
  // still used up, so the popup behind it does not leave.
  if (BaseDialog* d = DialogManager::Exists() ? DialogManager::CurrentDialog() : nullptr; d && d->isShow) {
    if (!d->isSkipDevice) DialogManager::Hide(d);
    return;
  }
  OnHome();
}

void PopupLose::Leave(ViewIndex view) { result_popup::Leave(gameObject(), view, leaving_); }

void PopupLose::OnHome() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  Leave(ViewIndex::MenuView);
}

void PopupLose::OnUpgrade() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  Leave(ViewIndex::ShopView);
}

void PopupLose::OnReplay() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  GameManager* gm = GameManager::I();
  auto p = std::make_shared<BoosterDialogParams>();
  p->eType = BoosterDialogParams::EType::REPLAY;
  // Replay does not go through Leave: the dialog receives this popup's object together with the
  // level and map to play again.
  p->objDestroy = gameObject();
  p->PrevLevel = gm->levelSelected;
  p->PrevMap = gm->mapSelected;
  DialogManager::Show(DialogIndex::BoosterDialog, p);
}

}  // namespace ink
