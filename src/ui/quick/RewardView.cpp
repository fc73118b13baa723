/*
 * Shows how a fight ended, pays its coins and leads on to a menu, another fight or a revive. Setup
 * sorts the result into revive offered, training, win look or loss, and works out reward and
 * bonus, which stay unpaid while the view is open. OnX2 may raise them, and OnClaim pays them when
 * one of the leaving buttons is pressed. changeScene lets the first leaving button through and
 * blocks the later ones, while reviving_ guards the two revive buttons.
 */
#include "ui/quick/RewardView.h"

#include "battle/BaseCharacter.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/SceneIndex.h"
#include "battle/LoadBattle.h"
#include "data/ConfigRecords.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"

namespace ink {

REGISTER_COMPONENT(RewardView);

void RewardView::Reflect(FieldVisitor& v) {
  ShellView::Reflect(v);
  // Optional, so a template may omit the field and keep the default.
  v("bonusWhenLose", bonusWhenLose, FieldOpt::Optional);
}

void RewardView::Awake() {
  if (bound_) return;
  bound_ = true;
  BindButton("BTN_MAIN_MENU", "OnMainMenu", [this] { OnMainMenu(); });
  if (ui::Button* b = BindButton("BTN_CONTINUE", "OnContinue", [this] { OnContinue(); })) b->defaultFocus = true;
  BindButton("BTN_REMATCH", "OnRematch", [this] { OnRematch(); });
  BindButton("BTN_REBORN", "OnReborn", [this] { OnReborn(); });
  BindButton("BTN_REBORN_DIAMOND", "OnRebornDiamond", [this] { OnRebornDiamond(); });
  BindButton("BTN_X2", "OnX2", [this] { OnX2(); });
}

// A revive needs a battle that is still undecided, a dead player 1 and a revive left. With
// maxReborn at 1, a RebornCounter of 0 offers it and 1 does not. It reads the live battle, so the
// revive handlers can ask again at the moment they act.
bool RewardView::ReviveOffered() {
  InGameManager* battle = InGameManager::Find();
  if (!battle || battle->decided() || !battle->playerP1 || !battle->playerP1->isDead()) return false;
  return battle->RebornCounter < GameManager::I()->maxReborn;
}

void RewardView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  GameManager* gm = GameManager::I();
  DataManager* dm = DataManager::Exists() ? DataManager::I() : nullptr;
  changeScene = false;
  reviving_ = ReviveOffered();
  // While a revive is on offer the fight is undecided, so isWin is not consulted.
  won_ = !reviving_ && gm->isWin;
  const bool training = gm->gameMode == GameMode::TRANING;
  const bool buff = dm && dm->saveData.buffgold;
  if (won_) {
    // The rating prompt comes up at counts 0, 3, 6 and 9. The counter grows with each win shown
    // here and rests at 12, after which neither the prompt nor this save happens again.
    if (dm && dm->saveData.ratingCounter <= 11) {
      if (dm->saveData.ratingCounter % 3 == 0) DialogManager::Show(DialogIndex::RatingDialog);
      dm->saveData.ratingCounter += 1;
      dm->SaveGameData();
    }
    // A perfect win adds 5 coins, or 10 once the gold buff below has doubled them.
    bonus = gm->isPrefectWin ? 5 : 0;
    reward = gm->GetGoldReward();
    if (buff) {
      reward *= 2;
      bonus *= 2;
    }
  } else {
    // Covers losses, revive offers and training that was not won. A SURVIVAL reward of 30 with a
    // totalBonus of 4 becomes 60 and 8 under the buff, whereas an ARCADE loss ends at 0 and 0.
    bonus = gm->totalBonus;
    reward = gm->GetGoldReward();
    if (buff) {
      reward *= 2;
      bonus *= 2;
    }
    // A survival run that beat someone pays as a win does.
    if (!(gm->gameMode == GameMode::SURVIVAL && reward > 0)) reward = bonus = 0;
  }
  const bool survivalPays = gm->gameMode == GameMode::SURVIVAL && reward > 0;
  // Must follow the final value of reward. A paying survival run gets the win look, but not while
  // a revive is offered, because the run may still go on.
  const bool winLook = won_ || (survivalPays && !reviving_);
  // Training switches both other looks off, so one of the three nodes is active at a time.
  if (GameObject* g = FindNode("WinLook")) g->SetActive(winLook && !training);
  if (GameObject* g = FindNode("LoseLook")) g->SetActive(!winLook && !training);
  if (GameObject* g = FindNode("TrainingLook")) g->SetActive(training);
  if (ui::Text* t = FindText("TxtTitleMode")) {
    const ConfigGameModeRecord* row = GameManager::ModeRecord(gm->gameMode, gm->gameDifficult);
    t->SetText(row ? row->name + " MODE" : "");
  }
  // The caption matches what OnX2 does: it doubles the amounts for the win look and otherwise adds
  // bonusWhenLose.
  if (ui::Text* t = FindText("TxtX2")) t->SetText(winLook ? "X2 COIN" : fmt::format("GET {} COIN", bonusWhenLose));
  // The flags are main menu, revive, continue, rematch and X2, in that order. Training has no X2,
  // a revive offer leaves the main menu as the one way out, and a win shows no rematch. The
  // amounts must be settled by now, since ShowButtons reads them to choose a row.
  if (training) ShowButtons(true, false, true, true, false);
  else if (reviving_) ShowButtons(true, true, false, false, false);
  else if (winLook) ShowButtons(true, false, true, false, true);
  else ShowButtons(true, false, true, true, true);
  ShowLabels();
  RefreshVideoButton();
  OnRefreshItem();
  log::Info("result view: {} ({} coins, bonus {})",
            reviving_ ? "revive offered" : (training ? "training over" : (winLook ? "won" : "lost")), reward, bonus);
}

void RewardView::ShowButtons(bool mainMenu, bool reborn, bool continueOn, bool rematch, bool x2) {
  ShowNode("BTN_MAIN_MENU", mainMenu);
  ShowNode("BTN_REBORN", reborn);
  ShowNode("BTN_REBORN_DIAMOND", reborn);
  ShowNode("BTN_CONTINUE", continueOn);
  ShowNode("BTN_REMATCH", rematch);
  ShowNode("BTN_X2", x2);
  // While the revive is offered the question shows, unless a survival run has coins to show.
  ShowNode("RewardRow", !reborn || reward + bonus > 0);
  // The counterpart of the row above: an offer with 0 coins shows the question, and one with 68
  // coins shows the amounts.
  ShowNode("ReviveRow", reborn && reward + bonus == 0);
}

void RewardView::ShowLabels() {
  if (ui::Text* t = FindText("LBL_REWARD")) t->SetText("x" + std::to_string(reward));
  if (ui::Text* t = FindText("LBL_BONUS")) t->SetText("x" + std::to_string(bonus));
  if (ui::Text* t = FindText("TxtRebornPrice")) t->SetText(std::to_string(kGemsToReborn) + " GEMS");
}

// A video may have loaded or been used up while the view was disabled, so the look of the button
// is renewed here.
void RewardView::OnEnable() { RefreshVideoButton(); }

void RewardView::RefreshVideoButton() {
  GameObject* g = FindNode("BTN_REBORN");
  if (!g) return;
  const bool loaded = AdsController::Instance()->IsRewardedAdsLoaded();
  // Changes the look and not the binding: a grey button still calls OnReborn.
  if (auto* img = g->GetComponent<ui::Image>()) img->grayscale = !loaded;
}

void RewardView::WalkedIn() {
  ShellView::WalkedIn();
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { OnRefreshItem(); });
    subscribed_ = true;
  }
}

void RewardView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

// Drops the subscription if the view is destroyed without walking out, since the handler captures
// this.
void RewardView::OnDestroy() { WalkedOut(); }

void RewardView::OnRefreshItem() {
  if (!DataManager::Exists()) return;
  if (ui::Text* t = FindText("TxtCoin")) t->SetText(format::Thousands(DataManager::I()->gold()));
  if (ui::Text* t = FindText("TxtGem")) t->SetText(format::Thousands(DataManager::I()->diamond()));
}

void RewardView::OnClaim() {
  // Payment waits until the player leaves, so that OnX2 can still change the sums. The callers set
  // changeScene before calling, which makes one result pay once.
  if (DataManager::Exists() && reward + bonus > 0) DataManager::I()->AddGold(reward + bonus, "RewardView");
}

void RewardView::OnMainMenu() {
  if (changeScene) return;
  changeScene = true;
  OnClaim();
  // The scene changes in the ad's callback, whatever the result was. The callback captures nothing
  // of this view and looks up the battle anew.
  AdsController::Instance()->ShowInterstitialAd([](ShowResult) {
    GameManager::I()->ClearToMenu(ViewIndex::MenuView, nullptr);
    if (InGameManager* battle = InGameManager::Find()) battle->ChangeScene();
  });
}

void RewardView::OnContinue() {
  if (changeScene) return;
  changeScene = true;
  OnClaim();
  AdsController::Instance()->ShowInterstitialAd([](ShowResult) {
    GameManager* gm = GameManager::I();
    // Leads back to the matching picker: ArcadeView for ARCADE and SURVIVAL, VersusView for the
    // other modes.
    const bool arcade = gm->gameMode == GameMode::ARCADE || gm->gameMode == GameMode::SURVIVAL;
    gm->ClearToMenu(arcade ? ViewIndex::ArcadeView : ViewIndex::VersusView, nullptr);
    if (InGameManager* battle = InGameManager::Find()) battle->ChangeScene();
  });
}

void RewardView::OnRematch() {
  if (changeScene) return;
  changeScene = true;
  OnClaim();
  // Taken now so that the callback needs the engine and not this view.
  Engine* e = &engine();
  AdsController::Instance()->ShowInterstitialAd([e](ShowResult) {
    GameManager* gm = GameManager::I();
    // The same opponent again in VERSUS and training; a new random one otherwise.
    if (gm->gameMode == GameMode::VERSUS || gm->gameMode == GameMode::TRANING) gm->ResetVernusMatch();
    else gm->ResetNewMatch();
    // Setup shows totalBonus as the bonus of a paying survival run, so the last fight's amount
    // must not carry over.
    gm->totalBonus = 0;
    // Behind the battle's own loading cover, as a fight from the menus starts.
    if (LoadBattle* cover = LoadBattle::Find()) cover->EnterBattle(nullptr);
    else e->LoadSceneAsync(SceneIndex::Battle);
  });
}

void RewardView::Revive() {
  // Cleared first, so that another press of either revive button returns at its guard.
  reviving_ = false;
  ViewManager::SwitchView(ViewIndex::EmptyView);
  if (InGameManager* battle = InGameManager::Find()) battle->Reborn();
}

void RewardView::OnReborn() {
  // reviving_ says what this view was opened for, and ReviveOffered says whether it still holds in
  // the battle.
  if (!reviving_ || !ReviveOffered()) return;
  // The result view stays until the video has been watched to the end.
  AdsController::Instance()->ShowRewardedVideoAd("Reborn", [this](ShowResult r) {
    // Asked again because the battle may have changed while the video ran. If it was not finished,
    // the view stays and the button's look is brought up to date.
    if (r == ShowResult::Finished && ReviveOffered()) Revive();
    else RefreshVideoButton();
  });
}

void RewardView::OnRebornDiamond() {
  if (!reviving_ || !ReviveOffered()) return;
  DataManager* dm = DataManager::Exists() ? DataManager::I() : nullptr;
  // Exactly kGemsToReborn gems are enough; having fewer, or no save data, leads to the shop offer
  // and leaves reviving_ set, so the player can still choose to revive.
  if (!dm || dm->diamond() < kGemsToReborn) {
    // The refusal offers the gem shop, as the hero shop's refusals do, instead of covering its own message.
    auto p = std::make_shared<MessageWithOptionDialogParams>();
    p->msg = "Don't have enought diamond!!";
    p->option = "GEMS SHOP";
    p->OnOptionButton = [this] { OnShowGemPacks(); };
    DialogManager::Show(DialogIndex::MessageWithOptionDialog, p);
    return;
  }
  dm->SpendDiamond(kGemsToReborn, "RewardView");
  Revive();
}

// With 100 coins and a bonus of 5, a win becomes 200 and 10. After a loss both are 0, so a
// bonusWhenLose of 50 makes the bonus 50. Nothing is paid here: the new sums reach the balance
// through OnClaim.
void RewardView::OnX2() {
  AdsController::Instance()->ShowRewardedVideoAd("X2_Win", [this](ShowResult r) {
    if (r != ShowResult::Finished) return;
    const GameManager* gm = GameManager::I();
    if (won_ || (gm->gameMode == GameMode::SURVIVAL && reward > 0)) {
      reward *= 2;
      bonus *= 2;
    } else {
      bonus += bonusWhenLose;
    }
    ShowLabels();
    // The offer is withdrawn after a finished video; an unfinished one returns above and leaves
    // the button in place.
    ShowNode("BTN_X2", false);
  });
}

void RewardView::OnBack() {
  // The back key leaves as the main-menu button does (the revive offer is declined with it).
  OnMainMenu();
}

}  // namespace ink
