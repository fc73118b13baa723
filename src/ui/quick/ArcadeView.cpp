/*
 * Lets the player set up a quick fight and launches it. Awake binds the buttons, Setup settles the
 * game mode and fills the hero cards, and WalkedIn then resets the arena and picks a starting
 * hero, which needs the cards to exist. Clicks change currentIndex, currentDifficult or the mode,
 * and OnFight hands those three to quick::PlayQuickMatch. The mode and arena are kept in
 * GameManager, so the labels here are redrawn from it after a change.
 */
#include "ui/quick/ArcadeView.h"

#include "battle/HeroProgress.h"
#include "data/ContentResources.h"
#include "data/ERank.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/HeroFigure.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"
#include "ui/quick/QuickModes.h"

namespace ink {

REGISTER_COMPONENT(ArcadeView);

void ArcadeView::Awake() {
  // Keeps a second Awake from looking up the nodes and binding the buttons again.
  if (bound_) return;
  bound_ = true;
  BindShared();
  if (GameObject* g = FindNode("CharImage")) charImage = g->GetComponent<HeroFigure>();
  txtNameP1 = FindText("TxtNameP1");
  // Silent because OnFight plays the click itself; BtnBack below is silent for the same reason, as
  // OnBack plays the BACK sound.
  if (ui::Button* b = BindButton("BtnFight", "OnFight", [this] { OnFight(); }, /*silent=*/true))
    b->defaultFocus = true;
  BindButton("BtnMode", "OnToggleMode", [this] { OnToggleMode(); });
  BindButton("BtnOtherModes", "OnOtherModes", [this] { OnOtherModes(); });
  BindButton("BtnAllModes", "OnAllModes", [this] { OnAllModes(); });
  BindButton("BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
}

void ArcadeView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  GameManager* gm = GameManager::I();
  // SURVIVAL is kept when it is already set. A mode left behind by another screen, such as the
  // TRANING that OnOtherModes sets, becomes ARCADE.
  if (gm->gameMode != GameMode::ARCADE && gm->gameMode != GameMode::SURVIVAL) gm->gameMode = GameMode::ARCADE;
  gm->quickMatch = true;
  OnRefreshItem();
  InitFighterList();
  CheckUnlockData();
}

void ArcadeView::InitFighterList() {
  const auto& table = ConfigDataManager::configHeroData();
  // One card per hero table row, so a card's index is its row number. Without a table the count is
  // 0 and no cards are made.
  BuildCards(kHeroList, table ? static_cast<int>(table->records.size()) : 0);
}

void ArcadeView::CheckUnlockData() {
  for (const Card& c : cards(kHeroList)) {
    const HeroDataRecord* hero = HeroRecord(c.index);
    if (!hero) continue;
    const bool unlocked = quick::HeroUnlocked(*hero);
    if (c.name) c.name->SetText(format::Upper(hero->name));
    if (c.lock) c.lock->SetActive(!unlocked);
    if (c.mark) c.mark->SetActive(false);
    if (c.figure) c.figure->Set(HeroSkin(*hero), std::string("idle_rank_") + RankName(static_cast<ERank>(HeroRank(*hero))));
    if (!c.button) continue;
    // The cards outlive a Setup, so the listener of the previous pass has to go first; otherwise
    // one click would run OnChooseFighter twice.
    c.button->RemoveAllListeners();
    c.button->action = "OnChooseFighter";
    // Copied by value, because c refers into a vector that OrderCards replaces after the loop.
    const int i = c.index;
    // A locked card stays clickable too: the click is what leads to the shop offer in
    // OnChooseFighter.
    c.button->interactable = true;
    c.button->AddListener([this, i] {
      AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
      OnChooseFighter(i);
    });
  }
  OrderCards(kHeroList, quick::HeroListOrder());
}

void ArcadeView::WalkedIn() {
  QuickModeScreen::WalkedIn();
  GameManager* gm = GameManager::I();
  gm->map = 0;
  currentMap = 0;
  ShowStage();
  const int last = DataManager::Exists() ? DataManager::I()->saveData.lastHeroChoose : 0;
  const HeroDataRecord* hero = HeroRecord(last);
  // The saved hero is reused if its row still exists and is unlocked. With lastHeroChoose at 5 and
  // hero 5 locked, hero 0 is chosen instead.
  OnChooseFighter(hero && quick::HeroUnlocked(*hero) ? last : 0);
  if (txtMode) txtMode->SetText(quick::DifficultyName(currentDifficult));
  OnShowReward();
  ShowTitle();
}

void ArcadeView::ShowTitle() {
  const bool survival = GameManager::I()->gameMode == GameMode::SURVIVAL;
  if (txtTitleMode) txtTitleMode->SetText(survival ? "SURVIVAL MODE" : "ARCADE MODE");
  if (ui::Text* t = FindText("TxtModeName")) t->SetText(survival ? "SURVIVAL" : "ARCADE");
  if (ui::Text* t = FindText("TxtRule")) {
    const ConfigGameModeRecord* row = GameManager::ModeRecord(GameManager::I()->gameMode, currentDifficult);
    t->SetText(row ? row->rule : "");
  }
}

void ArcadeView::OnChooseFighter(int chooseIndex) {
  const HeroDataRecord* hero = HeroRecord(chooseIndex);
  if (!hero) return;
  if (!quick::HeroUnlocked(*hero)) {
    // The choice stays; the hero shop is where a hero is unlocked.
    auto p = std::make_shared<MessageWithOptionDialogParams>();
    p->msg = "This warrior hasn't unlocked!!";
    p->option = "Shop";
    Engine* e = &engine();
    // Holds the engine rather than the view, so the callback does not depend on this view when the
    // button is pressed.
    p->OnOptionButton = [e] {
      if (!ContentResources(*e).Exists("UI/ShopView")) {
        log::Info("arcade: no hero shop to open");
        return;
      }
      LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::ShopView); });
    };
    DialogManager::Show(DialogIndex::MessageWithOptionDialog, p);
    return;
  }
  if (charImage) charImage->Set(HeroSkin(*hero), std::string("idle_rank_") + RankName(static_cast<ERank>(HeroRank(*hero))));
  currentIndex = chooseIndex;
  MarkCard(kHeroList, chooseIndex);
  // Changes the save data in memory; PlayQuickMatch is where the choice is followed by
  // SaveGameData.
  if (DataManager::Exists()) DataManager::I()->saveData.lastHeroChoose = chooseIndex;
  if (txtNameP1) txtNameP1->SetText(format::Upper(hero->name));
}

void ArcadeView::OnToggleMode() {
  GameManager* gm = GameManager::I();
  gm->gameMode = gm->gameMode == GameMode::SURVIVAL ? GameMode::ARCADE : GameMode::SURVIVAL;
  ShowTitle();
  OnShowReward();
}

void ArcadeView::OnFight() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  quick::PlayQuickMatch(GameManager::I()->gameMode, currentDifficult, currentIndex);
}

void ArcadeView::OnOtherModes() {
  GameManager::I()->gameMode = GameMode::TRANING;
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::VersusView); });
}

void ArcadeView::OnAllModes() {
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::SelectModeView); });
}

void ArcadeView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  // Cleared on the way to the menu, undoing what Setup set; the exits to the versus and mode
  // screens leave it on.
  GameManager::I()->quickMatch = false;
  LoadUIView::Cover([] { ViewManager::BackEmptyWithView(ViewIndex::MenuView, nullptr, nullptr); });
}

}  // namespace ink
