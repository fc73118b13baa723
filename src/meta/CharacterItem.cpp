/*
 * Fills one hero card: ShowData looks up the hero and sets pictures, name and lock, while
 * SetChoosed switches only the mark. Both call Bind first, so a card can be filled before its
 * Awake has run. Widgets that the layout lacks are skipped.
 */
#include "meta/CharacterItem.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(CharacterItem);

void CharacterItem::Awake() { Bind(); }

void CharacterItem::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  img_fighter = ui_find::Get<ui::Image>(r, "img_fighter");
  imgBackground = ui_find::Get<ui::Image>(r, "imgBackground");
  imgRank = ui_find::Get<ui::Image>(r, "imgRank");
  objLock = ui_find::Node(r, "objLock");
  objActive = ui_find::Node(r, "objActive");
  btnSelect = ui_find::Get<ui::Button>(r, "btnSelect");
  // Without a btnSelect node, the button on the card's own object is taken.
  if (!btnSelect) btnSelect = GetComponent<ui::Button>();
  txtName = ui_find::Get<ui::Text>(r, "txtName");
}

void CharacterItem::ShowData(int idHero) {
  Bind();
  // Stored before the lookup, so after an unknown id the card has the new index but keeps its
  // former look.
  fighterIndex = idHero;
  const HeroDataRecord* r = HeroRecord(idHero);
  if (!r) return;
  const bool unlocked = r->getUnlocked();
  const int rank = static_cast<int>(r->getRank());
  GameManager* gm = GameManager::I();
  // Locked heroes take the picture for the same rank from the locked set.
  if (imgBackground)
    imgBackground->SetSprite(GameManager::RankPicture(unlocked ? gm->spritesBG2 : gm->spritesBG2_Locked, rank));
  if (imgRank) imgRank->SetSprite(GameManager::RankPicture(gm->spriteRanks, rank));
  if (img_fighter) img_fighter->SetSprite(r->getSprite2(false));
  _name = r->name;
  if (txtName) txtName->SetText(format::Upper(_name));
  if (objLock) objLock->SetActive(!unlocked);
}

void CharacterItem::SetChoosed(bool isChoosed) {
  Bind();
  if (objActive) objActive->SetActive(isChoosed);
}

}  // namespace ink
