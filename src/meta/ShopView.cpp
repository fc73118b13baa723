/*
 * Runs the hero shop: a scrolling list of heroes and a detail panel for the selected one, with
 * unlocking, upgrading and choosing the fighter. _data holds one entry per hero and itemSelect
 * points into it, so the two are built and cleared together. Selections and purchases end up in
 * Refresh, which redraws cells and panel from the save and the hero record. A purchase is checked,
 * then paid and saved in one batch, then shown by a skeleton effect; while effectPlaying_ is set,
 * cell taps and further purchases are ignored.
 */
#include "meta/ShopView.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "meta/InforHero.h"
#include "meta/InforRankDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFind.h"
#include "platform/util/ThisPlatform.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/HeroUIManager.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"

namespace ink {

REGISTER_COMPONENT(ShopView);

namespace {
constexpr const char* kLocation = "ShopView";
// Rows that fit in the list at once; JumpRow and the focus scrolling in Update both count on it,
// so it must match the template's layout.
constexpr int kVisibleRows = 4;
const Color kWhite = Color::White();
const Color kShort = Color::FromHex(0xFF4A4A);

}  // namespace

void ShopView::Reflect(FieldVisitor& v) {
  ShellView::Reflect(v);
  v("sprite_progress", sprite_progress, FieldOpt::Optional)("iconCurrencys", iconCurrencys, FieldOpt::Optional);
  v("sprite_unlock_default", sprite_unlock_default, FieldOpt::Optional);
  v("sprite_unlock_highlight", sprite_unlock_highlight, FieldOpt::Optional);
}

void ShopView::Awake() { BindAll(); }

// Reached from both Awake and PreWalkIn; the flag keeps the second call from adding the button and
// effect listeners twice.
void ShopView::BindAll() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  txtCoinShow = FindText("txtCoinShow");
  txtGemShow = FindText("txtGemShow");
  txtGemUnlock = FindText("txtGemUnlock");
  txt_fragment = FindText("txt_fragment");
  img_progressFragment = ui_find::Get<ui::Image>(r, "img_progressFragment");
  obj_fragment = FindNode("obj_fragment");
  txtButtonUnlockFragment = FindText("txtButtonUnlockFragment");
  imgButtonUnlockFragment = ui_find::Get<ui::Image>(r, "btnBuyFragment");
  txtCostUpgrade = FindText("txtCostUpgrade");
  imgUpgradeCurrency = ui_find::Get<ui::Image>(r, "imgUpgradeCurrency");
  inforHero = ui_find::Get<InforHero>(r, "inforHero");
  imgRank = ui_find::Get<ui::Image>(r, "imgRank");
  txtName = FindText("txtName");
  txtStatus = FindText("txtStatus");
  fxUpgrade = ui_find::Get<skel::SkeletonAnimation>(r, "fxUpgrade");
  heroUI = ui_find::Get<HeroUIManager>(r, "heroUI");
  objBlackPanel = FindNode("objBlackPanel");
  objButtonSelect = FindNode("objButtonSelect");
  list = ui_find::Get<ui::ScrollList>(r, "list");
  btnBuy = BindButton("btnBuy", "btnBuy", [this] { UnlocFighter(CurrencyType::GEM); });
  btnBuyFragment = BindButton("btnBuyFragment", "btnBuyFragment", [this] { UnlocFighter(CurrencyType::FRAGMENT); });
  btnUpgrade = BindButton("btnUpgrade", "btnUpgrade", [this] { OnUpgradeHero(); });
  BindButton("btnSelectHero", "OnSelectHero", [this] { OnSelectHero(); });
  BindButton("btnInfoRank", "OnShowInfoRank", [this] { OnShowInfoRank(); }, /*silent=*/true);
  BindButton("BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
  BindButton("BtnCoinPlus", "OnShowCoinPacks", [this] { OnShowCoinPacks(); });
  BindButton("BtnGemPlus", "OnShowGemPacks", [this] { OnShowGemPacks(); });
  if (list)
    list->onBindCell = [this](GameObject* cell, int row) {
      auto* item = cell->GetComponent<ShopItem>();
      // The row is checked against _data because the list and the vector are resized in separate
      // steps.
      if (item && row >= 0 && row < static_cast<int>(_data.size())) item->OnShow(_data[static_cast<size_t>(row)]);
    };
  if (objBlackPanel) objBlackPanel->SetActive(false);
  if (fxUpgrade) {
    effectEvent_ = fxUpgrade->AddEventListener([this](skel::TrackEntry&, const skel::EventData& e) {
      // The effect's flash hides the change of skin.
      if (e.name == "Refresh" && heroUI && itemSelect) heroUI->OnShow(itemSelect->fighterIndex);
    });
    effectComplete_ = fxUpgrade->AddCompleteListener([this](skel::TrackEntry& t) {
      // Each purchase plays two animations in turn, "update" or "uprank" and then "end". Only the
      // second completion lifts the black panel and unblocks the shop.
      if (t.name() != "end") return;
      effectPlaying_ = false;
      if (objBlackPanel) objBlackPanel->SetActive(false);
    });
  }
}

bool ShopView::PreWalkIn() {
  ShellView::PreWalkIn();
  BindAll();
  // On a screen with a notch the back button and the balances sit further in.
  if (ThisPlatform::IsIphoneX()) {
    if (auto* b = ui_find::Get<ui::RectTransform>(gameObject(), "BtnBack")) b->anchoredPosition.x = 100;
    if (auto* c = ui_find::Get<ui::RectTransform>(gameObject(), "Coins")) c->anchoredPosition.x = -190 - 212;
    if (auto* g = ui_find::Get<ui::RectTransform>(gameObject(), "Gems")) g->anchoredPosition.x = -190;
  }
  // The plus buttons lead to the coin and gem packs, so they are shown only if the "PopupShop"
  // template exists.
  ShowNode("BtnCoinPlus", HasTemplate("PopupShop"));
  ShowNode("BtnGemPlus", HasTemplate("PopupShop"));
  // WalkedOut empties the list, so each new visit builds it again and starts from the current
  // fighter.
  if (_data.empty()) BuildList();
  ShowBalances();
  Refresh();
  return true;
}

void ShopView::WalkedIn() {
  ShellView::WalkedIn();
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] {
      // Refresh is needed as well as the balances, since prices turn red and card bars fill
      // according to what the player owns.
      ShowBalances();
      Refresh();
    });
    subscribed_ = true;
  }
  StartSequence(JumpLater());
}

// Scrolls to the selected hero one second after the screen has walked in. Leaving within that
// second clears itemSelect, and Jump then does nothing.
Sequence ShopView::JumpLater() {
  co_await WaitSeconds{1.0f};
  Jump();
}

void ShopView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
  ClearList();
}

void ShopView::OnDestroy() {
  // Covers a view destroyed without walking out; after a normal exit the repeated cleanup changes
  // nothing.
  WalkedOut();
  if (fxUpgrade) {
    // Both listeners capture this view, so they must not stay registered after it is gone.
    fxUpgrade->RemoveListener(effectEvent_);
    fxUpgrade->RemoveListener(effectComplete_);
  }
}

void ShopView::BuildList() {
  _data.clear();
  const int current = GameManager::I()->player();
  for (int i = 0; i < HeroCount(); ++i) _data.push_back({i, i == current, this});
  // The pointer is taken only after the vector is full, because push_back may move the elements
  // and leave it dangling.
  itemSelect = nullptr;
  for (auto& d : _data)
    if (d.isSelected) itemSelect = &d;
  // If the current player matches no entry, the first hero is selected, so the panel has something
  // to show.
  if (!itemSelect && !_data.empty()) {
    _data[0].isSelected = true;
    itemSelect = &_data[0];
  }
  if (list) {
    list->SetCount(static_cast<int>(_data.size()));
    list->SetScrollPosition(0);
  }
}

void ShopView::ClearList() {
  // Cleared before the vector it points into, so no code run by SetCount can follow a dead
  // pointer.
  itemSelect = nullptr;
  _data.clear();
  if (list) list->SetCount(0);
}

// Picks the top row that shows the selected hero without scrolling past the end. With 10 heroes,
// hero 2 gives row 2, while hero 8 gives min(8, 6) = 6, showing rows 6 to 9. With 3 heroes the
// limit is -1 and the result is raised to 0.
int ShopView::JumpRow(int selected, int count) { return std::max(0, std::min(selected, count - kVisibleRows)); }

void ShopView::Jump() {
  if (!list || !itemSelect) return;
  list->ScrollTo(JumpRow(itemSelect->fighterIndex, static_cast<int>(_data.size())));
}

void ShopView::ShowBalances() {
  if (!DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  if (txtCoinShow) txtCoinShow->SetText(format::Thousands(dm->gold()));
  if (txtGemShow) txtGemShow->SetText(format::Thousands(dm->diamond()));
}

void ShopView::OnCellTapped(const ShopItemData& data) {
  if (effectPlaying_) return;
  // The cell hands over its own copy, so the matching entry in _data is looked up by hero;
  // itemSelect must point at that one, not at the copy.
  for (auto& d : _data)
    if (d.fighterIndex == data.fighterIndex) {
      AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
      OnSelectItem(d);
      return;
    }
}

void ShopView::OnSelectItem(ShopItemData& itemData) {
  itemSelect = &itemData;
  for (auto& d : _data) d.isSelected = d.fighterIndex == itemData.fighterIndex;
  Refresh();
}

// Gathers what the purchase checks and the panel compare prices with: coins, gems, this hero's
// cards and the total level. The values are given by position, so their order has to follow the
// fields of Purse.
Purse ShopView::PurseOf(int hero) const {
  DataManager* dm = DataManager::I();
  return {dm->gold(), dm->diamond(), dm->GetFragment(hero), GameManager::I()->GetTotalLevel()};
}

void ShopView::Refresh() {
  // The cells are refreshed ahead of the early returns, so the list is redrawn even when no hero
  // is selected.
  if (list) list->RefreshCells();
  if (!itemSelect) return;
  const int h = itemSelect->fighterIndex;
  const HeroDataRecord* hero = HeroRecord(h);
  if (!hero) return;
  const Purse purse = PurseOf(h);
  const bool unlocked = hero->getUnlocked();
  // 1. Card unlock progress.
  const int unlockCards = hero->getFragmentUnlock();
  const float ratio = CardRatio(purse.cards, unlockCards);
  if (img_progressFragment) {
    img_progressFragment->SetFill(ratio);
    img_progressFragment->SetSprite(PickName(sprite_progress, ratio >= 1 ? 0 : 1));
  }
  if (txt_fragment) txt_fragment->SetText(std::to_string(purse.cards) + "/" + std::to_string(unlockCards));
  // 2. Making it the current hero.
  const bool current = h == GameManager::I()->player();
  // Offered only for an owned hero who isn't already the fighter.
  if (objButtonSelect) objButtonSelect->SetActive(unlocked && !current);
  if (txtStatus) txtStatus->SetText(!unlocked ? "LOCKED" : current ? "YOUR FIGHTER" : "");
  // 3.-5. Requirements and which buttons show.
  const HeroDataRecord::CostUpgrade cost = hero->getUpgradeCost();
  const int requirement = unlocked ? cost.LevelRequire() : hero->getLevelRequire();
  if (obj_fragment) obj_fragment->SetActive(!unlocked);
  if (btnBuy) btnBuy->gameObject()->SetActive(!unlocked);
  if (btnBuyFragment) btnBuyFragment->gameObject()->SetActive(!unlocked);
  if (btnUpgrade) btnUpgrade->gameObject()->SetActive(hero->isShowUpgrade());
  // The "objMax" node takes the place of the upgrade button: an owned hero shows one or the other,
  // a locked hero never shows "objMax".
  ShowNode("objMax", unlocked && !hero->isShowUpgrade());
  // Compares the total level with the hero's unlock requirement. When it is short, the card button
  // names the level needed in place of "UNLOCK" and takes the default picture; the button stays
  // tappable, and UnlocFighter explains the refusal.
  const bool storyShort = purse.totalLevel < hero->getLevelRequire();
  if (txtButtonUnlockFragment)
    txtButtonUnlockFragment->SetText(storyShort ? "Level " + RequirementText(requirement) : "UNLOCK");
  if (imgButtonUnlockFragment) imgButtonUnlockFragment->SetSprite(storyShort ? sprite_unlock_default : sprite_unlock_highlight);
  if (btnBuyFragment) {
    // The button's own sprites change along with the image, so a press or release doesn't bring
    // back the old picture. The pressed one is found by name, the normal name plus "_pressed".
    btnBuyFragment->normalSprite = storyShort ? sprite_unlock_default : sprite_unlock_highlight;
    btnBuyFragment->pressedSprite = btnBuyFragment->normalSprite + "_pressed";
  }
  // 6. The upgrade price, red when the balance it is paid from is short.
  const HeroDataRecord::Cost price = cost.GetCoin();
  // An upgrade can cost coins or gems, so the price's currency decides which balance is compared:
  // 500 gems against 400 owned turns red however many coins there are.
  const int balance = price.currencyType == CurrencyType::GEM ? purse.gems : purse.coins;
  if (txtCostUpgrade) {
    txtCostUpgrade->SetText(format::Thousands(price.value));
    txtCostUpgrade->color = balance < price.value ? kShort : kWhite;
  }
  if (imgUpgradeCurrency) imgUpgradeCurrency->SetSprite(PickName(iconCurrencys, price.currencyType == CurrencyType::GOLD ? 0 : 1));
  // 7. The hero itself.
  if (txtGemUnlock) {
    txtGemUnlock->SetText(format::Thousands(hero->getGemUnlock()));
    txtGemUnlock->color = purse.gems < hero->getGemUnlock() ? kShort : kWhite;
  }
  GameManager* gm = GameManager::I();
  if (imgRank) imgRank->SetSprite(GameManager::RankPicture(gm->spriteRanks, static_cast<int>(hero->getRank())));
  if (txtName) txtName->SetText(format::Upper(hero->name));
  if (inforHero) inforHero->OnShowInfor(*itemSelect);
  // Left alone during the effect, because the "Refresh" event in the animation is what swaps the
  // model.
  if (heroUI && !effectPlaying_) heroUI->OnShow(h);
}

// Explains why a purchase was refused and, where there is a remedy, offers a button that leads to
// it. Option::None has no remedy, so it shows the plain message dialog and returns before the one
// with a button.
void ShopView::Refuse(const ShopRefusal& r) {
  auto p = std::make_shared<MessageWithOptionDialogParams>();
  p->msg = r.msg;
  p->option = OptionCaption(r.option);
  switch (r.option) {
    case ShopRefusal::Option::StoryMode:
      p->OnOptionButton = [this] {
        // The story's chapters once that screen exists; until then the menu's fight is how the story advances.
        const ViewIndex to = HasTemplate("SelectMapView") ? ViewIndex::SelectMapView : ViewIndex::MenuView;
        // The chapter screen belongs to the VERSUS mode, so the mode is set before the switch; the
        // menu fallback leaves it unchanged.
        if (to == ViewIndex::SelectMapView) GameManager::I()->gameMode = GameMode::VERSUS;
        LoadUIView::Cover([to] { ViewManager::SwitchView(to); });
      };
      break;
    case ShopRefusal::Option::OpenChest: p->OnOptionButton = [this] { OnShowChest(); }; break;
    case ShopRefusal::Option::CoinsShop: p->OnOptionButton = [this] { OnShowCoinPacks(); }; break;
    case ShopRefusal::Option::GemsShop: p->OnOptionButton = [this] { OnShowGemPacks(); }; break;
    case ShopRefusal::Option::None: {
      auto m = std::make_shared<MessageDialogParams>();
      m->msg = r.msg;
      DialogManager::Show(DialogIndex::MessageDialog, m);
      return;
    }
  }
  DialogManager::Show(DialogIndex::MessageWithOptionDialog, p);
}

void ShopView::PlayEffect(const char* first) {
  if (objBlackPanel) objBlackPanel->SetActive(true);
  if (!fxUpgrade || !fxUpgrade->valid()) {
    // With no usable skeleton there will be no event and no completion, so the work of both is
    // done here at once. The callers have already set the flag, and leaving it set would block the
    // shop.
    effectPlaying_ = false;
    if (heroUI && itemSelect) heroUI->OnShow(itemSelect->fighterIndex);
    if (objBlackPanel) objBlackPanel->SetActive(false);
    return;
  }
  effectPlaying_ = true;
  fxUpgrade->SetAnimation(0, first, false);
  // Queued behind the first animation; its completion is what the listener in BindAll waits for.
  fxUpgrade->AddAnimation(0, "end", false, 0);
}

// Buys the next level for the selected hero. CheckUpgrade runs before anything is spent, so a
// refusal leaves the save untouched; after the payment the effect is chosen by whether the rank
// rose.
void ShopView::OnUpgradeHero() {
  if (!itemSelect || effectPlaying_) return;
  const int h = itemSelect->fighterIndex;
  const HeroDataRecord* hero = HeroRecord(h);
  if (!hero || !hero->isShowUpgrade()) return;
  const HeroDataRecord::CostUpgrade cost = hero->getUpgradeCost();
  const ShopRefusal refusal = CheckUpgrade(*hero, cost, PurseOf(h));
  if (refusal.refused()) {
    if (refusal.option == ShopRefusal::Option::None) log::Error("hero {}: upgrade {} has no coin or gem price", h, hero->getLevel());
    Refuse(refusal);
    return;
  }
  DataManager* dm = DataManager::I();
  const HeroDataRecord::Cost price = cost.GetCoin();
  // Read before AddLevel, as the choice between the two effects compares the rank before and
  // after.
  const int rankBefore = hero->getRank_Upped();
  {
    // Payment, cards and the new level reach the disk together.
    DataManager::FlushBatch batch(*dm);
    if (price.currencyType == CurrencyType::GOLD) dm->SpendGold(price.value, kLocation);
    else dm->SpendDiamond(price.value, kLocation);
    AudioManager::I()->PlaySound(MenuSoundIndex::UPGRADE);
    dm->UpdateDailyMission(static_cast<int>(DailyMissionType::UPGRADE_HERO), 1);
    // Cards are spent by adding a negative amount: a cost of 20 adds -20.
    dm->AddFragment(h, -cost.GetFragment().value, kLocation);
    hero->AddLevel();
    dm->SaveGameData();
  }
  // Levels are stored from 0, so a stored level of 4 is logged as 5.
  log::Info("shop: {} upgraded to level {} ({} {}, {} cards)", hero->name, hero->getLevel() + 1, price.value,
            CurrencyName(price.currencyType), cost.GetFragment().value);
  effectPlaying_ = true;  // the model changes with the effect's flash, not before
  Refresh();
  PlayEffect(hero->getRank_Upped() == rankBefore ? "update" : "uprank");
}

// Unlocks the selected hero for gems or for its own cards. An owned hero returns at once, so a
// repeated press can't pay twice.
void ShopView::UnlocFighter(CurrencyType currencyType) {
  if (!itemSelect || effectPlaying_) return;
  const int h = itemSelect->fighterIndex;
  const HeroDataRecord* hero = HeroRecord(h);
  if (!hero || hero->getUnlocked()) return;
  const ShopRefusal refusal = CheckUnlock(*hero, currencyType, PurseOf(h));
  if (refusal.refused()) {
    Refuse(refusal);
    return;
  }
  DataManager* dm = DataManager::I();
  {
    // Payment, the unlock and the new fighter belong to one batch, so they are written together;
    // its scope ends before the effect starts.
    DataManager::FlushBatch batch(*dm);
    if (currencyType == CurrencyType::GEM) dm->SpendDiamond(hero->getGemUnlock(), kLocation);
    else dm->AddFragment(h, -hero->getFragmentUnlock(), kLocation);
    AudioManager::I()->PlaySound(MenuSoundIndex::UNLOCK);
    hero->setUnlocked();
    // A newly unlocked hero becomes the fighter straight away, without a press on the select
    // button.
    GameManager::I()->SetPlayer(h);
    dm->UpdateDailyMission(static_cast<int>(DailyMissionType::UNLOCK_HERO), 1);
    dm->SaveGameData();
  }
  log::Info("shop: {} unlocked with {}", hero->name, currencyType == CurrencyType::GEM ? "gems" : "cards");
  // Set ahead of Refresh, which would otherwise change the model before the flash.
  effectPlaying_ = true;
  Refresh();
  PlayEffect("uprank");
}

void ShopView::OnSelectHero() {
  if (!itemSelect) return;
  const HeroDataRecord* hero = HeroRecord(itemSelect->fighterIndex);
  if (!hero || !hero->getUnlocked()) return;
  if (objButtonSelect) objButtonSelect->SetActive(false);
  GameManager::I()->SetPlayer(itemSelect->fighterIndex);
  Settings().Save();  // the chosen hero is kept at once
  Refresh();
}

void ShopView::OnShowInfoRank() {
  if (!itemSelect) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  auto p = std::make_shared<InforRankParams>();
  p->ID = itemSelect->fighterIndex;
  DialogManager::Show(DialogIndex::PopupInforRank, p);
}

void ShopView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  const ViewIndex fallback = HasTemplate("SelectLevelView") ? ViewIndex::SelectLevelView : ViewIndex::MenuView;
  // Returns to the screen the player came from; the fallback is handed over for SwitchPrevious. It
  // is captured by value because the lambda outlives this call.
  LoadUIView::Cover([fallback] { ViewManager::SwitchPrevious(fallback); });
}

void ShopView::Update() {
  ShellView::Update();
  if (!list || !isCurrent()) return;
  // Keyboard and gamepad: the focused cell is the selected hero, and stays in view.
  ui::Selectable* f = ui::UISystem::Of(engine()).focused();
  if (!f) {
    // Forgetting the row lets the same cell count as newly focused when focus returns to it.
    focusedRow_ = -1;
    return;
  }
  // Focus may sit on a child such as the cell's button, so the parents are searched until a
  // ShopItem turns up. Without one, the focus is outside the list.
  for (Transform* t = f->transform(); t; t = t->parent())
    if (auto* item = t->gameObject()->GetComponent<ShopItem>()) {
      const int row = item->shopItemData.fighterIndex;
      // Acts once per change of row; otherwise each frame would scroll again and undo the player's
      // own scrolling.
      if (row == focusedRow_) return;
      focusedRow_ = row;
      // Keep a whole row beyond the focused one in view, so the next press can reach it.
      const int top = list->firstVisibleRow();
      // With rows 3 to 6 in view, focus on row 3 scrolls to 2. With rows 0 to 3 in view, focus on
      // row 3 asks for JumpRow(3 - 4 + 2 = 1), so rows 1 to 4 show and row 4 can be reached next.
      if (row <= top) list->ScrollTo(std::max(0, row - 1));
      else if (row >= top + kVisibleRows - 1) list->ScrollTo(JumpRow(row - kVisibleRows + 2, static_cast<int>(_data.size())));
      // Skipped when the hero is already selected, so a tap that also moves the focus doesn't play
      // the sound twice.
      if (!itemSelect || itemSelect->fighterIndex != row) OnCellTapped(item->shopItemData);
      return;
    }
  focusedRow_ = -1;
}

}  // namespace ink
