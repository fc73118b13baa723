/*
 * Loads the level map of the chosen chapter into the screen and keeps the title and balances
 * current. Setup does the loading: it drops the old map, picks a template by GameManager's
 * mapSelected, instantiates it and hooks its nodes to the booster dialog. The balance subscription
 * lives from WalkedIn to WalkedOut, while the map lives until OnDisable or the next Setup.
 */
#include "meta/SelectLevelView.h"

#include "battle/GameManager.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "meta/SelectLevelGroup.h"
#include "meta/SelectLevelNode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(SelectLevelView);

void SelectLevelView::Reflect(FieldVisitor& v) {
  ShellView::Reflect(v);
  v("selectLevelGroups", selectLevelGroups);
}

void SelectLevelView::Awake() {
  if (bound_) return;
  bound_ = true;
  txtNameView = FindText("txtNameView");
  txtCoin = FindText("txtCoin");
  txtGem = FindText("txtGem");
  BindButton(
      "BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
  BindButton(
      "btnShopHero", "OnShopHero", [this] { OnShopHero(); }, /*silent=*/true);
}

void SelectLevelView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  // Runs before the range check, so a chapter that fails to load leaves the screen without a map
  // instead of showing the previous chapter's.
  DropMap();
  GameManager* gm = GameManager::I();
  const int mapId = gm->mapSelected;
  if (mapId < 0 || mapId >= static_cast<int>(selectLevelGroups.size())) {
    log::Error("level screen: chapter {} has no level map ({} authored)", mapId, selectLevelGroups.size());
    return;
  }
  GameObject* holder = FindNode("tfMap");
  AssetErrors errors;
  // Without a "tfMap" node the map is parented to the view itself.
  GameObject* map = ContentResources(engine()).Instantiate(engine(), selectLevelGroups[static_cast<size_t>(mapId)],
                                                           holder ? holder->transform() : transform(), errors);
  if (!map) {
    log::Error("level screen: {}", errors.Join("; "));
    return;
  }
  currenLevelGroup = map->GetComponent<SelectLevelGroup>();
  if (!currenLevelGroup) {
    log::Error("level screen: {} is not a level map", selectLevelGroups[static_cast<size_t>(mapId)]);
    return;
  }
  // The map sits behind the title and the buttons.
  if (holder) holder->transform()->SetSiblingIndex(0);
  currenLevelGroup->Show();
  currenLevelGroup->onLevelChosen = [] { DialogManager::Show(DialogIndex::BoosterDialog); };
  ListEnemyId.clear();
  // A null node still adds a 0, which keeps each index in ListEnemyId equal to the index in
  // levelNodes.
  for (SelectLevelNode* n : currenLevelGroup->levelNodes) ListEnemyId.push_back(n ? n->charId : 0);
  if (txtNameView) txtNameView->SetText(std::string("STORY MODE - ") + (gm->dif() == 1 ? "HARD" : "EASY"));
  ShowBalances();
}

void SelectLevelView::WalkedIn() {
  ShellView::WalkedIn();
  ShowBalances();
  // The flag guards the single token: a second subscription would overwrite it, and the first
  // could no longer be removed.
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { ShowBalances(); });
    subscribed_ = true;
  }
}

void SelectLevelView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

// WalkedOut may already have run by now; its cleared flag makes the repeat do nothing.
void SelectLevelView::OnDisable() {
  WalkedOut();
  DropMap();
}

void SelectLevelView::OnDestroy() { WalkedOut(); }

void SelectLevelView::DropMap() {
  // The group is only a component, so its whole game object is destroyed and the pointer cleared
  // to let a later call pass through.
  if (currenLevelGroup) engine().Destroy(currenLevelGroup->gameObject());
  currenLevelGroup = nullptr;
}

void SelectLevelView::ShowBalances() {
  if (!DataManager::Exists()) return;
  if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(DataManager::I()->diamond()));
}

void SelectLevelView::OnShopHero() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::ShopView); });
}

void SelectLevelView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::SelectMapView); });
}

}  // namespace ink
