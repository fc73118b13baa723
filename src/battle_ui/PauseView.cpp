#include "battle_ui/PauseView.h"

#include "battle/BaseCharacter.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle_ui/FightOutcome.h"
#include "battle_ui/InGameGUI.h"
#include "battle_ui/UiFind.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"

namespace ink {

REGISTER_COMPONENT(PauseView);

namespace {
// Leaving the pause screen is a natural break: an interstitial may show first; the flow goes on whatever it answers.
void InterstitialStep(std::function<void()> then) {
  AdsController::Instance()->ShowInterstitialAd([then = std::move(then)](ShowResult) { then(); });
}

constexpr const char* kHelpText =
    "Move with the stick (WASD / arrows). ATK chains a four-hit combo; KI throws a blast, BEAM and ULTRA "
    "spend KI; TELEPORT dashes next to the opponent; hold BLOCK to guard and CHARGE to refill KI.";
}  // namespace

void PauseView::Awake() {
  if (bound_) return;
  bound_ = true;
  auto bind = [&](const char* node, void (PauseView::*fn)()) {
    if (auto* b = ui_find::Get<ui::Button>(gameObject(), node))
      b->AddListener([this, fn] {
        AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
        (this->*fn)();
      });
  };
  bind("BtnResume", &PauseView::OnResume);
  bind("BtnHelp", &PauseView::OnHelp);
  bind("BtnExit", &PauseView::OnExit);
}

bool PauseView::PreWalkIn() {
  // The battle stops its time itself and keeps the time scale it will resume at.
  if (InGameManager* battle = InGameManager::Find()) battle->OnPause();
  else engine().time().timeScale = 0;
  return true;
}

void PauseView::Update() {
  if (!ViewManager::Exists() || ViewManager::I()->currentView != this) return;
  if (!input::Controls::Of(engine()).GetBackDown()) return;
  BaseDialog* d = DialogManager::Exists() ? DialogManager::CurrentDialog() : nullptr;
  if (d && d->isShow) {
    if (!d->isSkipDevice) DialogManager::Hide(d);
    return;
  }
  OnResume();
}

void PauseView::OnResume() {
  Engine& e = engine();
  InterstitialStep([&e] {
    if (InGameManager* battle = InGameManager::Find()) battle->OnResume();
    else e.time().timeScale = 1;
    ViewManager::BackEmptyWithView(ViewIndex::EmptyView, nullptr, nullptr);
  });
}

void PauseView::OnHelp() {
  if (ContentResources(engine()).Exists("UI/HelpView")) {
    ViewManager::SwitchView(ViewIndex::HelpView);
    return;
  }
  // Without a help screen the controls are explained in a message, over the pause screen.
  auto p = std::make_shared<MessageDialogParams>();
  p->msg = kHelpText;
  DialogManager::Show(DialogIndex::MessageDialog, p);
}

void PauseView::OnExit() {
  Engine& e = engine();
  InterstitialStep([&e] {
    GameManager* gm = GameManager::I();
    InGameManager* battle = InGameManager::Find();
    if (battle) battle->OnResume();
    e.time().timeScale = 1;  // leaving the fight: no slow motion carries over
    if (gm->isTutorialBattle) {
      gm->ClearToMenu(ViewIndex::MenuView, nullptr);
      if (battle) battle->ChangeScene();
      return;
    }
    switch (gm->gameMode) {
      case GameMode::TOURNAMENT:
        // Leaving a tournament fight counts as a loss; the bracket records it when shown.
        gm->ClearToMenu(ViewIndex::TournamentView, nullptr);
        if (battle) battle->ChangeScene();
        return;
      case GameMode::VERSUS:
        gm->ClearToMenu();
        ViewManager::BackEmptyWithView(ViewIndex::EmptyView, nullptr, [battle] {
          if (battle) battle->ChangeScene();
        });
        return;
      default: {
        // Quick modes: leaving is a forfeit, reported like any other end.
        FightOutcome& o = e.Service<FightOutcome>();
        o.decided = o.finished = o.playerLeft = true;
        o.playerWin = false;
        o.loser = battle && battle->playerP1 ? battle->playerP1->gameObject()->name() : "player";
        o.winner = battle && battle->npcP2 ? battle->npcP2->gameObject()->name() : "opponent";
        o.fightTime = battle ? battle->fightTime : 0;
        log::Info("fight over: {}", o.Describe());
        if (o.onFinished) {
          o.onFinished();
          return;
        }
        gm->ClearToMenu(ViewIndex::MenuView, nullptr);
        if (battle) battle->ChangeScene();
      }
    }
  });
}

}  // namespace ink
