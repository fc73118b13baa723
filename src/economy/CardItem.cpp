/*
 * Plays the opening of one reward card and fills in its contents when it turns over. OnShow stores
 * what the card holds, hides the contents and starts the animation; the animation's event then
 * leads to Reveal, which shows them and calls OnShowComplete. The isShow flag links the two: it is
 * set when an opening starts and cleared by the first Reveal. When the animation cannot play,
 * OnShow reveals the card itself.
 */
#include "economy/CardItem.h"

#include <algorithm>

#include "battle/HeroProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "ui/Format.h"

namespace ink {
namespace {
// D grey ... Z white-violet, then the two currency faces.
constexpr uint32_t kFaceColours[] = {0x9AA0A8, 0x4CC870, 0x3F8CFF, 0xA05CFF, 0xFF9A2E, 0xFF3F4A,
                                     0xFFD040, 0x3FE8F0, 0xE8D8FF, 0xFFB52E, 0x3FD0FF};
}  // namespace

REGISTER_COMPONENT(CardItem);

const char* CardItem::AnimName(AnimationName a) {
  switch (a) {
    case AnimationName::IDLE: return "IDLE";
    case AnimationName::OPEN: return "OPEN";
    case AnimationName::OPEN_COIN: return "OPEN_COIN";
    case AnimationName::OPEN_END: return "OPEN_END";
    case AnimationName::OPEN_SL: return "OPEN_SL";
    case AnimationName::OPEN_SHOW: return "OPEN_SHOW";
    case AnimationName::OPEN_SHOW_COIN: return "OPEN_SHOW_COIN";
  }
  return "IDLE";
}

void CardItem::Reflect(FieldVisitor& v) {
  v("skinsRank", skinsRank, FieldOpt::Optional)("spritesProgress", spritesProgress, FieldOpt::Optional)(
      "open_card", open_card, FieldOpt::Optional);
}

void CardItem::Awake() { Bind(); }

void CardItem::Bind() {
  if (bound_) return;
  bound_ = true;
  // The built-in colours are used only when reflection supplied none, so a template can replace
  // the whole set.
  if (skinsRank.empty())
    for (uint32_t c : kFaceColours) skinsRank.push_back(Color::FromHex(c));
  GameObject* r = gameObject();
  anim = ui_find::Get<skel::SkeletonAnimation>(r, "Anim");
  imgFace = ui_find::Get<ui::Image>(r, "imgFace");
  txtName = ui_find::Get<ui::Text>(r, "txtName");
  txtAddValue = ui_find::Get<ui::Text>(r, "txtAddValue");
  imgIcon = ui_find::Get<ui::Image>(r, "imgIcon");
  imgCoin = ui_find::Get<ui::Image>(r, "imgCoin");
  imgProgress = ui_find::Get<ui::Image>(r, "imgProgress");
  txtPogress = ui_find::Get<ui::Text>(r, "txtPogress");
  objProgress = ui_find::Node(r, "objProgress");
  objArrow = ui_find::Node(r, "objArrow");
  objCoin = ui_find::Node(r, "objCoin");
  objHero = ui_find::Node(r, "objHero");
  objContent = ui_find::Node(r, "objContent");
  if (anim) {
    anim->Initialize();
    eventListener_ = anim->AddEventListener([this](skel::TrackEntry&, const skel::EventData& e) {
      // The event counts only while an opening is running, so further events of the same name from
      // the loop that follows change nothing.
      if (isShow && e.name == open_card) Reveal();
    });
  } else {
    log::Warn("CardItem: no \"Anim\" below {}; cards turn at once", gameObject()->name());
  }
}

// Returns the hero's total after this card and the cards its next step takes: the unlock price
// while locked, the upgrade price afterwards. With 3 cards before, 4 added and a price of 10 the
// result is {7, 10}. An unknown hero needs 0.
std::pair<int, int> CardItem::Progress(int idHero, int before, int value) {
  const HeroDataRecord* hero = HeroRecord(idHero);
  int needed = 0;
  if (hero) {
    if (!hero->getUnlocked()) {
      needed = hero->getFragmentUnlock();
    } else {
      needed = hero->getUpgradeCost().GetFragment().value;
    }
  }
  return {before + value, needed};
}

void CardItem::OnShow(ItemType type, int idHero, int value, int before) {
  Bind();
  itemType = type;
  IDHero = idHero;
  addValue = value;
  oldValue = before;
  isShow = true;
  // Drops the callback of the previous card, so a caller has to assign its own after OnShow
  // returns.
  OnShowComplete = nullptr;
  ui_find::Show(objContent, false);
  ui_find::Show(imgIcon ? imgIcon->gameObject() : nullptr, false);
  ui_find::Show(objHero, type == ItemType::HERO);
  ui_find::Show(objCoin, type != ItemType::HERO);
  AnimationName open = AnimationName::OPEN_COIN, loop = AnimationName::OPEN_SHOW_COIN;
  // Currency faces sit at the end of the list: with the 11 built-in colours, coins and common keys
  // take index 9, gems and epic keys index 10. The size tests keep the unsigned subtraction from
  // wrapping on a short list.
  size_t face = skinsRank.size() >= 2 ? skinsRank.size() - 2 : 0;
  if (type == ItemType::HERO) {
    const HeroDataRecord* hero = HeroRecord(idHero);
    const int rank = hero ? HeroRank(*hero) : 0;
    face = static_cast<size_t>(std::max(rank, 0));
    // Ranks 0 to 3 open with OPEN, rank 4 and above with OPEN_SL; both go on to the same loop.
    open = rank < 4 ? AnimationName::OPEN : AnimationName::OPEN_SL;
    loop = AnimationName::OPEN_SHOW;
  } else if (type == ItemType::GEM || type == ItemType::EPIC_KEY) {
    face = skinsRank.empty() ? 0 : skinsRank.size() - 1;
  }
  if (imgFace && face < skinsRank.size()) imgFace->borderColor = skinsRank[face];
  // Without a usable opening no event would ever arrive, so the card is turned at once and is
  // already revealed when OnShow returns.
  if (!anim || !anim->valid() || !anim->HasAnimation(AnimName(open))) {
    Reveal();
    return;
  }
  anim->ResetPose();
  anim->SetAnimation(0, AnimName(open), false);
  anim->AddAnimation(0, AnimName(loop), true);
  anim->Step(0);
}

void CardItem::Reveal() {
  if (!isShow) return;
  // Cleared before anything else, so a second call during or after this one returns at the top.
  isShow = false;
  ui_find::Show(objContent, true);
  if (txtAddValue) txtAddValue->SetText("x" + std::to_string(addValue));
  if (itemType != ItemType::HERO) {
    const std::string& s = itemType == ItemType::COIN       ? spriteCoin
                           : itemType == ItemType::GEM      ? spriteGem
                           : itemType == ItemType::EPIC_KEY ? spriteEpicKey
                                                            : spriteCommonKey;
    if (imgCoin) imgCoin->SetSprite(s);
    if (txtName) txtName->SetText(ItemCaption(itemType));
  } else {
    const HeroDataRecord* hero = HeroRecord(IDHero);
    if (txtName) txtName->SetText(hero ? format::Upper(hero->name) : std::string());
    if (imgIcon && hero) {
      imgIcon->SetSprite(hero->getSprite2(true));
      imgIcon->gameObject()->SetActive(true);
    }
    const auto [total, needed] = Progress(IDHero, oldValue, addValue);
    // A total equal to the price is enough: 10 of 10 shows the arrow and the first progress
    // sprite, 9 of 10 hides the arrow and takes the second.
    const bool enough = total >= needed;
    ui_find::Show(objArrow, enough);
    if (imgProgress) {
      if (spritesProgress.size() >= 2) imgProgress->SetSprite(spritesProgress[enough ? 0 : 1]);
      // A price of 0, as for an unknown hero, shows a full bar and avoids dividing by zero.
      imgProgress->SetFill(needed > 0 ? static_cast<float>(total) / static_cast<float>(needed) : 1.0f);
    }
    if (txtPogress) txtPogress->SetText(std::to_string(total) + "/" + std::to_string(needed));
  }
  if (OnShowComplete) {
    // Calls a copy, because the callback may start the next card, and OnShow clears OnShowComplete
    // while the call is still running.
    auto fn = OnShowComplete;
    fn();
  }
}

}  // namespace ink
