/*
 * Fills one hero card from the hero's record and the player's saved card count. OnShow binds the
 * widgets on first use, then writes the progress before the parts that need a record.
 */
#include "economy/CardHero.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(CardHero);

void CardHero::Awake() { Bind(); }

void CardHero::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  imgAvatar = ui_find::Get<ui::Image>(r, "imgAvatar");
  imgBackground = ui_find::Get<ui::Image>(r, "imgBackground");
  txtName = ui_find::Get<ui::Text>(r, "txtName");
  objSelect = ui_find::Node(r, "objSelect");
  img_progressFragment = ui_find::Get<ui::Image>(r, "img_progressFragment");
  txt_progress = ui_find::Get<ui::Text>(r, "txt_progress");
}

void CardHero::OnShow(int i) {
  // Binding here as well as in Awake lets OnShow run first; the bound_ flag makes the later call
  // do nothing.
  Bind();
  index_fighter = i;
  gameObject()->SetActive(true);
  const HeroDataRecord* h = HeroRecord(i);
  const int cards = DataManager::Exists() ? DataManager::I()->GetFragment(i) : 0;
  if (img_progressFragment) {
    img_progressFragment->SetFill(static_cast<float>(cards) / 5.0f);
    // Integer division picks the bar: 4 cards give 0 and the "not full" sprite, 7 give 1 and the
    // full one, with a ratio of 1.4 and the label "7/5".
    img_progressFragment->SetSprite(sprite_progress[cards / 5 >= 1 ? 0 : 1]);
  }
  if (txt_progress) txt_progress->SetText(std::to_string(cards) + "/5");
  if (!h) return;
  if (imgBackground && GameManager::Exists())
    imgBackground->SetSprite(GameManager::RankPicture(GameManager::I()->spritesBG2, HeroRank(*h)));
  if (imgAvatar) imgAvatar->SetSprite(h->getSprite2(true));
  if (txtName) txtName->SetText(format::Upper(h->name));
}

}  // namespace ink
