/*
 * Runs the two-sided choice of a quick fight and starts it. Setup fills the hero and opponent
 * cards from the config tables; WalkedIn resets the choice and then preselects through the same
 * handlers that the cards use. p1Choose and p2Choose drive the flow: they decide which list is
 * shown, which presses are accepted and whether START works, and ShowStart must run after a change
 * to them. Arena and opponent reach the fight through the shared GameManager, while mode,
 * difficulty and hero go as arguments to PlayQuickMatch.
 */
#include "ui/quick/VersusView.h"

#include "battle/HeroProgress.h"
#include "data/ConfigDataManager.h"
#include "data/ERank.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

REGISTER_COMPONENT(VersusView);

namespace {
// Null stands for a missing table as well as an index outside it: with 5 records, 4 is the last
// valid index and 5 gives null. The result points into the table and is not a copy.
const ConfigFighterRecord* Opponent(int index) {
  const auto& table = ConfigDataManager::configFighterNPC();
  if (!table || index < 0 || index >= static_cast<int>(table->records.size())) return nullptr;
  return &table->records[static_cast<size_t>(index)];
}
}  // namespace

void VersusView::Awake() {
  if (bound_) return;
  bound_ = true;
  BindShared();
  txtSelectP1 = FindText("TxtSelectP1");
  txtSelectP2 = FindText("TxtSelectP2");
  txtNameP1 = FindText("TxtNameP1");
  txtNameP2 = FindText("TxtNameP2");
  if (GameObject* g = FindNode("P1Image")) P1Image = g->GetComponent<HeroFigure>();
  if (GameObject* g = FindNode("P2Image")) P2Image = g->GetComponent<HeroFigure>();
  if (ui::Button* b = BindButton("BtnSelectP1", "OnP1ChooseDone", [this] { OnP1ChooseDone(); }, /*silent=*/true))
    b->defaultFocus = true;
  BindButton("BtnSelectP2", "OnP2ChooseDone", [this] { OnP2ChooseDone(); }, /*silent=*/true);
  BindButton("BtnStart", "StartGame", [this] { StartGame(); }, /*silent=*/true);
  BindButton("BtnMode", "OnToggleMode", [this] { OnToggleMode(); });
  BindButton("BtnArcade", "OnArcade", [this] { OnArcade(); });
  BindButton("BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
  for (int i = 0; i < quick::ArenaCount(); ++i) {
    const std::string node = "Arena" + std::to_string(i);
    // Arenas without a node get no button, so the arena count may exceed the nodes laid out.
    if (FindNode(node.c_str()))
      BindButton(node.c_str(), "OnSelectBackground", [this, i] { OnSelectBackground(i); }, /*silent=*/true);
  }
}

void VersusView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  GameManager* gm = GameManager::I();
  // A mode other than these two, such as ARCADE, becomes TRANING here, before ShowTitle and the
  // choice handlers read it.
  if (gm->gameMode != GameMode::VERSUS && gm->gameMode != GameMode::TRANING) gm->gameMode = GameMode::TRANING;
  gm->quickMatch = true;
  OnRefreshItem();
  const auto& heroes = ConfigDataManager::configHeroData();
  const auto& opponents = ConfigDataManager::configFighterNPC();
  BuildCards(kHeroList, heroes ? static_cast<int>(heroes->records.size()) : 0);
  BuildCards(kOpponentList, opponents ? static_cast<int>(opponents->records.size()) : 0);
  for (const Card& c : cards(kHeroList)) {
    const HeroDataRecord* hero = HeroRecord(c.index);
    if (!hero) continue;
    const bool unlocked = quick::HeroUnlocked(*hero);
    if (c.name) c.name->SetText(format::Upper(hero->name));
    if (c.lock) c.lock->SetActive(!unlocked);
    if (c.figure) c.figure->Set(HeroSkin(*hero), "idle");
    if (!c.button) continue;
    // Earlier listeners are dropped first, so that one press runs the choice once even when Setup
    // fills the same card again.
    c.button->RemoveAllListeners();
    c.button->action = "OnChooseHero";
    const int i = c.index;
    // The lambda takes a copy of the record index, because the loop's card reference is gone when
    // the button is pressed.
    c.button->AddListener([this, i] {
      AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
      OnChooseHero(i);
    });
  }
  OrderCards(kHeroList, quick::HeroListOrder());
  for (const Card& c : cards(kOpponentList)) {
    const ConfigFighterRecord* o = Opponent(c.index);
    if (!o) continue;
    if (c.name) c.name->SetText(format::Upper(o->name_show));
    if (c.lock) c.lock->SetActive(false);
    if (c.figure) {
      c.figure->faceLeft = true;
      c.figure->Set(o->skin_name, "idle");
    }
    if (!c.button) continue;
    c.button->RemoveAllListeners();
    c.button->action = "OnChooseOpponent";
    const int i = c.index;
    c.button->AddListener([this, i] {
      AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
      OnChooseOpponent(i);
    });
  }
}

// Puts the choice back to its first step: side 1 choosing, side 2 waiting, arena 0. heroIndex and
// opponentIndex are left alone.
void VersusView::ResetData() {
  GameManager::I()->map = 0;
  ShowStage();
  p2Choose = false;
  p1Choose = true;
  if (txtSelectP1) txtSelectP1->SetText("SELECT");
  if (txtSelectP2) txtSelectP2->SetText("WAITING");
  ShowStart();
}

void VersusView::WalkedIn() {
  QuickModeScreen::WalkedIn();
  // Must come before OnChooseHero, which does nothing unless p1Choose is true.
  ResetData();
  if (txtMode) txtMode->SetText(quick::DifficultyName(currentDifficult));
  OnShowReward();
  ShowTitle();
  const int last = DataManager::Exists() ? DataManager::I()->saveData.lastHeroChoose : 0;
  const HeroDataRecord* hero = HeroRecord(last);
  // The saved hero is taken only if its record exists and it is unlocked; a saved 7 that is locked
  // falls back to hero 0.
  OnChooseHero(hero && quick::HeroUnlocked(*hero) ? last : 0);
  OnChooseOpponent(Opponent(GameManager::I()->npc) ? GameManager::I()->npc : 0);
  OnSelectBackground(GameManager::I()->map);
}

void VersusView::ShowTitle() {
  const bool training = GameManager::I()->gameMode == GameMode::TRANING;
  if (txtTitleMode) txtTitleMode->SetText(training ? "TRANING MODE" : "VERSUS MODE");
  if (ui::Text* t = FindText("TxtModeName")) t->SetText(training ? "TRAINING" : "VERSUS");
  if (ui::Text* t = FindText("TxtRule")) {
    const ConfigGameModeRecord* row = GameManager::ModeRecord(GameManager::I()->gameMode, currentDifficult);
    t->SetText(row ? row->rule : "");
  }
}

void VersusView::ShowStart() {
  // Grey until the fight can start.
  if (GameObject* g = FindNode("BtnStart"))
    if (auto* img = g->GetComponent<ui::Image>()) img->grayscale = !p2Choose;
  if (GameObject* g = FindNode("StartGlow")) g->SetActive(p2Choose);
  // Side 1 picks from the heroes, then side 2 from the opponents.
  if (GameObject* g = FindNode(kHeroList)) g->SetActive(p1Choose);
  if (GameObject* g = FindNode(kOpponentList)) g->SetActive(!p1Choose);
  if (ui::Text* t = FindText("TxtPickHint"))
    t->SetText(p1Choose ? "PLAYER 1: PICK YOUR HERO" : (p2Choose ? "READY: PICK THE ARENA AND START" : "PLAYER 2: PICK THE OPPONENT"));
}

void VersusView::OnChooseHero(int index) {
  if (!p1Choose) return;  // side 1 has confirmed: cancel first
  const HeroDataRecord* hero = HeroRecord(index);
  if (!hero) return;
  if (!quick::HeroUnlocked(*hero)) {
    auto p = std::make_shared<MessageDialogParams>();
    p->msg = "This warrior hasn't unlocked!!";
    DialogManager::Show(DialogIndex::MessageDialog, p);
    return;
  }
  heroIndex = index;
  MarkCard(kHeroList, index);
  // The rank name is the animation suffix, so this figure shows the idle of the hero's rank,
  // unlike the cards, which use plain idle.
  if (P1Image) P1Image->Set(HeroSkin(*hero), std::string("idle_rank_") + RankName(static_cast<ERank>(HeroRank(*hero))));
  if (txtNameP1) txtNameP1->SetText(format::Upper(hero->name));
}

// In VERSUS just one state lets a choice through: p1Choose false and p2Choose false, the time
// between the two confirmations.
void VersusView::OnChooseOpponent(int index) {
  // Side 2 chooses after side 1 and until it confirms; a training partner any time before the start.
  if (GameManager::I()->gameMode != GameMode::TRANING && (p1Choose || p2Choose)) return;
  const ConfigFighterRecord* o = Opponent(index);
  if (!o) return;
  opponentIndex = index;
  MarkCard(kOpponentList, index);
  if (P2Image) {
    P2Image->faceLeft = true;
    P2Image->Set(o->skin_name, "idle");
  }
  if (txtNameP2) txtNameP2->SetText(format::Upper(o->name_show));
}

// Works as a toggle. Confirming hands the turn to side 2; cancelling also clears p2Choose, so
// START closes again until the choices are confirmed anew.
void VersusView::OnP1ChooseDone() {
  const bool training = GameManager::I()->gameMode == GameMode::TRANING;
  if (p1Choose) {
    p1Choose = false;
    if (txtSelectP1) txtSelectP1->SetText("CANCEL");
    if (txtSelectP2) txtSelectP2->SetText("SELECT");
    if (training) p2Choose = true;  // side 2 needs no confirmation
  } else {
    p1Choose = true;
    if (txtSelectP1) txtSelectP1->SetText("SELECT");
    if (txtSelectP2) txtSelectP2->SetText("WAITING");
    p2Choose = false;
  }
  ShowStart();
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void VersusView::OnP2ChooseDone() {
  // The label itself is the state here: WAITING is written by ResetData, OnP1ChooseDone and
  // OnBack, and rewording it there without changing this test would let side 2 confirm before side
  // 1.
  if (txtSelectP2 && txtSelectP2->text == "WAITING") return;
  if (txtSelectP1) txtSelectP1->SetText("CANCEL");
  p2Choose = !p2Choose;
  if (txtSelectP2) txtSelectP2->SetText(p2Choose ? "CANCEL" : "SELECT");
  ShowStart();
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void VersusView::OnSelectBackground(int index) {
  const int n = quick::ArenaCount();
  // An index out of range selects arena 0 rather than being refused: with 3 arenas, 3 and -1 both
  // give 0.
  if (index < 0 || index >= n) index = 0;
  for (int i = 0; i < n; ++i) {
    const std::string node = "ArenaMark" + std::to_string(i);
    if (GameObject* m = FindNode(node.c_str())) m->SetActive(i == index);
  }
  GameManager::I()->map = index;
  currentMap = index;
  ShowStage();
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void VersusView::StartGame() {
  // ShowStart merely greys the button's image, so a press can still arrive here and must be
  // refused.
  if (!p2Choose) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  GameManager* gm = GameManager::I();
  // The opponent is not among PlayQuickMatch's arguments, so it has to be stored before that call.
  gm->npc = opponentIndex;
  quick::PlayQuickMatch(gm->gameMode, currentDifficult, heroIndex);
}

void VersusView::OnToggleMode() {
  GameManager* gm = GameManager::I();
  gm->gameMode = gm->gameMode == GameMode::TRANING ? GameMode::VERSUS : GameMode::TRANING;
  // Both confirmations are dropped, since TRANING needs one and VERSUS two. The reset also sets
  // map to 0, so the next call marks arena 0.
  ResetData();
  OnSelectBackground(gm->map);
  ShowTitle();
  OnShowReward();
}

void VersusView::OnArcade() {
  GameManager::I()->gameMode = GameMode::ARCADE;
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::ArcadeView); });
}

void VersusView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  // With side 1 still choosing, back leaves the screen and clears the quickMatch flag set in
  // Setup; otherwise it undoes side 1's confirmation and stays.
  if (p1Choose) {
    GameManager::I()->quickMatch = false;
    LoadUIView::Cover([] { ViewManager::BackEmptyWithView(ViewIndex::MenuView, nullptr, nullptr); });
    return;
  }
  // Side 1 goes back to choosing; side 2 keeps its confirmation.
  p1Choose = true;
  if (txtSelectP1) txtSelectP1->SetText("SELECT");
  if (txtSelectP2) txtSelectP2->SetText("WAITING");
  ShowStart();
}

}  // namespace ink
