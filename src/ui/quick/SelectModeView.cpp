/*
 * Shows the quick modes and keeps the chosen mode and difficulty in the view until GO passes the
 * mode on. Setup and the accepted choices end in ShowMode, which redraws the name, rule,
 * difficulty and active marker from those two fields. The coin and gem texts follow the save data
 * through an event subscription held between WalkedIn and WalkedOut. GO goes through an
 * interstitial ad, then sets the shared GameManager before the versus screen opens.
 */
#include "ui/quick/SelectModeView.h"

#include "data/ConfigRecords.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"
#include "ui/quick/QuickModes.h"

namespace ink {

REGISTER_COMPONENT(SelectModeView);

namespace {
// Bounds the node suffixes 0 to 3 of both BtnMode in Awake and Active in ShowMode; ShowMode also
// compares the suffix with the GameMode value.
constexpr int kModes = 4;  // ARCADE, VERSUS, SURVIVAL, TRANING
}

void SelectModeView::Awake() {
  if (bound_) return;
  bound_ = true;
  LBL_MODE_NAME = FindText("LBL_MODE_NAME");
  LBL_RULE = FindText("LBL_RULE");
  LBL_DIFFICULT = FindText("LBL_DIFFICULT");
  txtCoin = FindText("TxtCoin");
  txtGem = FindText("TxtGem");
  for (int i = 0; i < kModes; ++i) {
    const std::string node = "BtnMode" + std::to_string(i);
    BindButton(node.c_str(), "OnSelectMode", [this, i] { OnSelectMode(i); }, /*silent=*/true);
  }
  BindButton("BtnDifficult", "OnDifficultChange", [this] { OnDifficultChange(); }, /*silent=*/true);
  if (ui::Button* b = BindButton("BtnGo", "OnGo", [this] { OnGo(); }, /*silent=*/true)) b->defaultFocus = true;
  BindButton("BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
}

void SelectModeView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  ShowMode();
}

void SelectModeView::ShowMode() {
  const ConfigGameModeRecord* row = GameManager::ModeRecord(currentGameMode, currentDifficult);
  // Without a record for this mode and difficulty the name and rule are blanked, so an earlier
  // mode's text does not stay.
  if (LBL_MODE_NAME) LBL_MODE_NAME->SetText(row ? row->name + " MODE" : "");
  if (LBL_RULE) LBL_RULE->SetText(row ? row->rule : "");
  if (LBL_DIFFICULT) LBL_DIFFICULT->SetText(quick::DifficultyName(currentDifficult));
  for (int i = 0; i < kModes; ++i) {
    const std::string node = "Active" + std::to_string(i);
    if (GameObject* g = FindNode(node.c_str())) g->SetActive(i == static_cast<int>(currentGameMode));
  }
}

void SelectModeView::WalkedIn() {
  ShellView::WalkedIn();
  OnRefreshItem();
  // The flag keeps a second WalkedIn from subscribing twice, which would overwrite the first
  // token.
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { OnRefreshItem(); });
    subscribed_ = true;
  }
}

void SelectModeView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

// Covers a view destroyed while still shown; after a normal walk-out the cleared flag makes this
// call do nothing.
void SelectModeView::OnDestroy() { WalkedOut(); }

void SelectModeView::OnRefreshItem() {
  if (!DataManager::Exists()) return;
  if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(DataManager::I()->diamond()));
}

void SelectModeView::OnSelectMode(int mode) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  if (mode != static_cast<int>(GameMode::VERSUS)) {
    auto p = std::make_shared<MessageDialogParams>();
    p->msg = "Comming Soon!";
    DialogManager::Show(DialogIndex::MessageDialog, p);
    return;
  }
  currentGameMode = GameMode::VERSUS;
  ShowMode();
}

void SelectModeView::OnDifficultChange() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  currentDifficult = quick::NextDifficulty(currentDifficult);
  if (DataManager::Exists()) DataManager::I()->SaveGameData();
  ShowMode();
}

void SelectModeView::OnGo() {
  const GameMode mode = currentGameMode;
  // The callback holds a copy of the mode instead of this, so it does not depend on the view when
  // the ad ends. It ignores the result it is given, so the versus screen opens for whatever result
  // is reported.
  AdsController::Instance()->ShowInterstitialAd([mode](ShowResult) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    GameManager::I()->gameMode = mode;
    GameManager::I()->quickMatch = true;
    LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::VersusView); });
  });
}

void SelectModeView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  LoadUIView::Cover([] { ViewManager::BackEmptyWithView(ViewIndex::MenuView, nullptr, nullptr); });
}

}  // namespace ink
