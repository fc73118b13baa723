/*
 * Fills one cell of the hero list from a ShopItemData and passes taps back to the shop. OnShow may
 * be called again and again on the same cell, with the same hero or another, so it sets each
 * widget afresh and keeps its own copy of the data. The hero's record supplies price, rank and
 * lock, DataManager the cards owned. Selection is decided by ShopView; the cell only displays it.
 */
#include "meta/ShopItem.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "meta/HeroShopRules.h"
#include "meta/ShopView.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimator.h"
#include "platform/ui/UiFind.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(ShopItem);

void ShopItem::Reflect(FieldVisitor& v) {
  v("sprite_progress", sprite_progress, FieldOpt::Optional);
}

void ShopItem::Awake() { Bind(); }

void ShopItem::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* root = gameObject();
  img_fighter = ui_find::Get<ui::Image>(root, "img_fighter");
  objLock = ui_find::Node(root, "objLock");
  objActive = ui_find::Node(root, "objActive");
  btnSelect = ui_find::Get<ui::Button>(root, "btnSelect");
  // A template without a "btnSelect" node can carry the button on the cell's root.
  if (!btnSelect) btnSelect = GetComponent<ui::Button>();
  imgBackground = ui_find::Get<ui::Image>(root, "imgBackground");
  imgRank = ui_find::Get<ui::Image>(root, "imgRank");
  txtName = ui_find::Get<ui::Text>(root, "txtName");
  anim = GetComponent<ui::UIAnimator>();
  img_progressFragment = ui_find::Get<ui::Image>(root, "img_progressFragment");
  obj_progress = ui_find::Node(root, "obj_progress");
  txt_progress = ui_find::Get<ui::Text>(root, "txt_progress");
  txtLevel = ui_find::Get<ui::Text>(root, "txtLevel");
  objArrowUpgrade = ui_find::Node(root, "objArrowUpgrade");
  if (btnSelect)
    btnSelect->AddListener([this] {
      // Reads the data at the time of the tap, so the one listener added here stays right after
      // the cell is given another hero.
      if (shopItemData.shopView) shopItemData.shopView->OnCellTapped(shopItemData);
    });
}

void ShopItem::OnShow(const ShopItemData& data) {
  Bind();
  shopItemData = data;
  const HeroDataRecord* hero = HeroRecord(data.fighterIndex);
  if (!hero) return;
  const std::string state = data.isSelected ? "shopitem_selected" : "shopitem_idle";
  // Played only on a change of state; the list is refreshed often, and each refresh would
  // otherwise restart the animation.
  if (anim && state != shownState_) anim->Play(state);
  shownState_ = state;
  if (objActive) objActive->SetActive(data.isSelected);
  if (btnSelect) {
    // Scripts tap a cell by its hero: "OnSelectItem.brask" (the key inside the save key "hero.brask.").
    std::string key = hero->saveKey;
    while (!key.empty() && key.back() == '.') key.pop_back();
    // Takes the part after the last dot, with the trailing dots already gone: "hero.brask" has its
    // dot at 4, so the text from 5 on is "brask". A key without a dot is used whole.
    btnSelect->action = "OnSelectItem." + key.substr(key.rfind('.') == std::string::npos ? 0 : key.rfind('.') + 1);
  }

  const bool unlocked = hero->getUnlocked();
  const int level = hero->getLevel();
  const int cards = DataManager::I()->GetFragment(data.fighterIndex);
  // The goal depends on the lock: cards for the next upgrade once the hero is owned, cards for the
  // unlock before that.
  const int target = unlocked ? hero->getUpgradeCost().GetFragment().value : hero->getFragmentUnlock();
  const float ratio = CardRatio(cards, target);
  if (img_progressFragment) {
    img_progressFragment->SetFill(ratio);
    img_progressFragment->SetSprite(PickName(sprite_progress, ratio >= 1 ? 0 : 1));
  }
  if (txt_progress) txt_progress->SetText(std::to_string(cards) + "/" + std::to_string(target));
  if (obj_progress) obj_progress->SetActive(level < hero->MaxLevel);
  if (txtLevel) txtLevel->gameObject()->SetActive(false);
  // A locked hero with enough cards gets the arrow whatever its level; an owned one loses it at
  // the maximum level, where nothing is left to buy.
  if (objArrowUpgrade) objArrowUpgrade->SetActive(ratio >= 1 && (!unlocked || level < hero->MaxLevel));
  if (objLock) objLock->SetActive(!unlocked);
  const int rank = static_cast<int>(hero->getRank());
  GameManager* gm = GameManager::I();
  if (imgBackground)
    imgBackground->SetSprite(GameManager::RankPicture(unlocked ? gm->spritesBG1 : gm->spritesBG1_Locked, rank));
  if (imgRank) imgRank->SetSprite(GameManager::RankPicture(gm->spriteRanks, rank));
  if (img_fighter) img_fighter->SetSprite(hero->getSprite(false));
  if (txtName) txtName->SetText(format::Upper(hero->name));
}

}  // namespace ink
