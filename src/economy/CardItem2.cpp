/*
 * Fills a small reward tile with either a hero or a currency. Both entry points map their own type
 * to a picture and a background group and leave the drawing to Fill, which binds the widgets,
 * activates the tile and switches between portrait and money picture. Only OnShow writes the name.
 */
#include "economy/CardItem2.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(CardItem2);

void CardItem2::Awake() { Bind(); }

void CardItem2::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  txtName = ui_find::Get<ui::Text>(r, "txtName");
  imgIcon = ui_find::Get<ui::Image>(r, "imgIcon");
  txtValue = ui_find::Get<ui::Text>(r, "txtValue");
  imgBackground = ui_find::Get<ui::Image>(r, "imgBackground");
  imgMoney = ui_find::Get<ui::Image>(r, "imgMoney");
}

// With hero set, id selects the portrait and rank card while money and gemLike are ignored;
// otherwise id is ignored. A hero without a record keeps the portrait and background the tile had
// before.
void CardItem2::Fill(bool hero, int id, const std::string& money, bool gemLike, int value) {
  Bind();
  gameObject()->SetActive(true);
  // The empty list is static so that bgs refers to something that outlives the expression when
  // there is no GameManager.
  static const std::vector<std::string> kNone;
  const auto& bgs = GameManager::Exists() ? GameManager::I()->spritesBG2 : kNone;
  ui_find::Show(imgMoney ? imgMoney->gameObject() : nullptr, !hero);
  ui_find::Show(imgIcon ? imgIcon->gameObject() : nullptr, hero);
  if (hero) {
    const HeroDataRecord* h = HeroRecord(id);
    if (imgIcon && h) imgIcon->SetSprite(h->getSprite2(true));
    if (imgBackground && h) imgBackground->SetSprite(GameManager::RankPicture(bgs, HeroRank(*h)));
  } else {
    if (imgMoney) imgMoney->SetSprite(money);
    // Currency tiles borrow the two brightest rank cards: gold for coins and common keys, cyan for the rest.
    if (imgBackground) imgBackground->SetSprite(GameManager::RankPicture(bgs, gemLike ? 7 : 6));
  }
  if (txtValue) txtValue->SetText("x" + std::to_string(value));
}

void CardItem2::OnShow(ItemType itemType, int id, int value) {
  const bool hero = itemType == ItemType::HERO;
  const std::string& money = itemType == ItemType::COIN       ? spriteCoin
                             : itemType == ItemType::GEM      ? spriteGem
                             : itemType == ItemType::EPIC_KEY ? spriteEpicKey
                                                              : spriteCommonKey;
  // The fourth argument selects the background group: gems and epic keys share one, coins and
  // common keys the other.
  Fill(hero, id, money, itemType == ItemType::GEM || itemType == ItemType::EPIC_KEY, value);
  if (txtName) {
    const HeroDataRecord* h = hero ? HeroRecord(id) : nullptr;
    // An unknown hero gets an empty name, which also removes the name left by an earlier use of
    // the tile.
    txtName->SetText(hero ? (h ? format::Upper(h->name) : std::string()) : std::string(ItemCaption(itemType)));
  }
}

// The name label stays untouched here. A currency without a case leaves the entire tile as it was.
void CardItem2::OnShowItem(CurrencyType currency, int id, int value) {
  switch (currency) {
    // spriteCoin only fills the parameter; Fill does not read the money picture for a hero.
    case CurrencyType::FRAGMENT: Fill(true, id, spriteCoin, false, value); break;
    case CurrencyType::GOLD: Fill(false, id, spriteCoin, false, value); break;
    case CurrencyType::GEM: Fill(false, id, spriteGem, true, value); break;
    case CurrencyType::KEY_EPIC: Fill(false, id, spriteEpicKey, true, value); break;
    case CurrencyType::KEY_COMMON: Fill(false, id, spriteCommonKey, false, value); break;
  }
}

}  // namespace ink
