/*
 * Drives the hero picker from node lookup to the saved choice. Awake finds the widgets, and Setup
 * builds the cards if there are none yet, refreshes them, applies a starting hero and fills in the
 * opponent and level held by GameManager. Tapping an unlocked card goes through OnChooseFighter,
 * which keeps the picture, GameManager and the save data on the same hero. StartGame saves that
 * choice, and both it and OnBack lead to the chapter screen. Between WalkedIn and WalkedOut, item
 * changes refresh the balances.
 */
#include "meta/StoryModeView.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/ERank.h"
#include "data/save/DataManager.h"
#include "meta/CharacterItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/HeroFigure.h"
#include "ui/HeroUIManager.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"

namespace ink {

REGISTER_COMPONENT(StoryModeView);

namespace {
constexpr const char* kCardTemplate = "UI/Cells/CharacterItem";
constexpr float kCardScale = 0.55f;
constexpr float kCardStep = 108;
}  // namespace

// The bound_ guard keeps a second call from binding the buttons again. A node that isn't found
// leaves its pointer null, which is why later code tests each widget before using it. Both buttons
// are bound silent because StartGame and OnBack play their own sounds.
void StoryModeView::Awake() {
  if (bound_) return;
  bound_ = true;
  if (GameObject* g = FindNode("playerUI")) playerUI = g->GetComponent<HeroUIManager>();
  if (GameObject* g = FindNode("npcUI")) npcUI = g->GetComponent<HeroFigure>();
  if (GameObject* g = FindNode("imgRank")) imgRank = g->GetComponent<ui::Image>();
  if (GameObject* g = FindNode("imgRankNpc")) imgRankNpc = g->GetComponent<ui::Image>();
  txtName = FindText("txtName");
  txtNpcName = FindText("txtNpcName");
  txtLevel = FindText("txtLevel");
  txtMode = FindText("txtMode");
  txtCoin = FindText("txtCoin");
  txtGem = FindText("txtGem");
  BindButton(
      "BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
  if (ui::Button* b = BindButton(
          "btnStart", "StartGame", [this] { StartGame(); }, /*silent=*/true))
    b->defaultFocus = true;
}

// A non-empty listHero marks the list as built. With no holder or hero table nothing is added, so
// the next Setup tries again.
void StoryModeView::BuildList() {
  if (!listHero.empty()) return;
  GameObject* holder = FindNode("listHero");
  const auto& heroes = ConfigDataManager::configHeroData();
  if (!holder || !heroes) return;
  // Holds record indexes, not records, because the index is the hero id that ShowData and
  // OnChooseFighter take. With heroes 0 and 2 unlocked out of four, the order becomes 0, 2, 1, 3.
  std::vector<int> order;
  for (size_t i = 0; i < heroes->records.size(); ++i) order.push_back(static_cast<int>(i));
  // Unlocked heroes first, each group in table order.
  std::stable_partition(order.begin(), order.end(),
                        [&](int i) { return heroes->records[static_cast<size_t>(i)].getUnlocked(); });
  // Centres the row on the holder: five cards start at -0.5 * 108 * 4 = -216 and end at 216.
  const float left = -0.5f * kCardStep * static_cast<float>(order.size() - 1);
  for (size_t k = 0; k < order.size(); ++k) {
    AssetErrors errors;
    GameObject* card = ContentResources(engine()).Instantiate(engine(), kCardTemplate, holder->transform(), errors);
    if (!card) {
      log::Error("story hero picker: {}", errors.Join("; "));
      return;
    }
    card->transform()->SetLocalScale({kCardScale, kCardScale, 1});
    if (auto* r = ui::RectTransform::Of(card)) r->anchoredPosition = {left + kCardStep * static_cast<float>(k), 0};
    auto* item = card->GetComponent<CharacterItem>();
    if (!item) continue;
    const int id = order[k];
    item->ShowData(id);
    item->SetChoosed(false);
    listHero.push_back(item);
    if (item->btnSelect) {
      item->btnSelect->action = "OnChooseFighter." + std::string(heroes->records[static_cast<size_t>(id)].saveKey);
      // The id is captured by value because the loop variable is gone by the time of a tap. The
      // unlocked state is read at the tap, not at build time, so a hero unlocked since then can be
      // chosen at once.
      item->btnSelect->AddListener([this, id] {
        AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
        const HeroDataRecord* h = HeroRecord(id);
        if (h && h->getUnlocked()) {
          OnChooseFighter(id);
          return;
        }
        auto p = std::make_shared<MessageWithOptionDialogParams>();
        p->msg = format::Upper(h ? h->name : std::string("hero")) + " hasn't unlocked!!";
        p->option = "UNLOCK";
        // Captures nothing, so the callback doesn't depend on this view or its card still existing
        // when the option is pressed.
        p->OnOptionButton = [] { LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::ShopView); }); };
        DialogManager::Show(DialogIndex::MessageWithOptionDialog, p);
      });
    }
  }
}

void StoryModeView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  BuildList();
  // Cards outlive a single visit, so they are redrawn here to pick up changes made since, such as
  // a hero unlocked in the shop.
  for (CharacterItem* c : listHero) c->ShowData(c->fighterIndex);
  GameManager* gm = GameManager::I();
  // The starting hero is the last one chosen according to the save data, or hero 0 without save
  // data. If that record is missing or locked, the player GameManager already holds is used
  // instead.
  int last = DataManager::Exists() ? DataManager::I()->saveData.lastHeroChoose : 0;
  const HeroDataRecord* h = HeroRecord(last);
  if (!h || !h->getUnlocked()) last = gm->player();
  OnChooseFighter(last);
  const auto& npcs = ConfigDataManager::configFighterNPC();
  // An opponent index outside the table leaves the opponent's figure, name and rank as they were.
  if (npcs && gm->npc >= 0 && gm->npc < static_cast<int>(npcs->records.size())) {
    const auto& o = npcs->records[static_cast<size_t>(gm->npc)];
    if (npcUI) npcUI->Set(o.skin_name, "idle_3_1");
    if (txtNpcName) txtNpcName->SetText(format::Upper(o.name_show));
    if (imgRankNpc) imgRankNpc->SetSprite(std::string("rank_") + RankName(o.rank));
  }
  if (txtLevel)
    txtLevel->SetText("Level " + std::to_string(gm->mapSelected + 1) + "." + std::to_string(gm->levelSelected + 1));
  if (txtMode) txtMode->SetText(gm->dif() == 1 ? "HARD" : "EASY");
  ShowBalances();
}

// The flag prevents a second subscription, whose token would overwrite the first and leave that
// one impossible to remove.
void StoryModeView::WalkedIn() {
  ShellView::WalkedIn();
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { ShowBalances(); });
    subscribed_ = true;
  }
}

// The callback captures this view, so the subscription has to end before the view does. Clearing
// the flag makes a repeated call harmless.
void StoryModeView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

// Covers a view destroyed while still subscribed; after a normal WalkedOut there is nothing left
// to remove.
void StoryModeView::OnDestroy() { WalkedOut(); }

void StoryModeView::ShowBalances() {
  if (!DataManager::Exists()) return;
  if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(DataManager::I()->diamond()));
}

void StoryModeView::OnChooseFighter(int i) {
  const HeroDataRecord* h = HeroRecord(i);
  // An unknown index falls back to hero 0, and i itself is rewritten so that every step below uses
  // the same hero. If there is no hero 0 either, nothing changes.
  if (!h) h = HeroRecord(i = 0);
  if (!h) return;
  chosen = i;
  if (playerUI) playerUI->OnShow(i);
  for (CharacterItem* c : listHero) c->SetChoosed(c->fighterIndex == i);
  // The chosen hero is the one that fights.
  GameManager::I()->SetPlayer(i);
  // Changes only the save data in memory; SaveGameData is left to StartGame, so trying out heroes
  // doesn't save on every tap.
  if (DataManager::Exists()) DataManager::I()->saveData.lastHeroChoose = i;
  if (txtName) txtName->SetText(format::Upper(h->name));
  if (imgRank) imgRank->SetSprite(std::string("rank_") + RankName(static_cast<ERank>(HeroRank(*h))));
}

// Confirms the choice rather than opening a fight: it saves and goes back to the chapter screen.
void StoryModeView::StartGame() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  if (DataManager::Exists()) DataManager::I()->SaveGameData();
  log::Info("story: {} will fight", HeroRecord(chosen) ? HeroRecord(chosen)->name : std::string("?"));
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::SelectMapView); });
}

// Doesn't undo the choice: the last hero picked stays GameManager's player, but no save is
// requested here.
void StoryModeView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::SelectMapView); });
}

}  // namespace ink
