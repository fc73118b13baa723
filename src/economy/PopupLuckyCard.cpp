/*
 * Deals a row of face-down offers, one of them hero cards and the rest gems or coins. The first
 * card opens for nothing and the others then ask for a rewarded video. An opened card shows its
 * prize dialog and raises the popup's OnOpenCard event, and the popup answers by moving the
 * remaining cards to the video state and repainting the row. The cards' own state field carries
 * the whole progress, and it is reset each time the popup is enabled.
 */
#include "economy/PopupLuckyCard.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/RewardedVideo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(LuckyCardItem);
REGISTER_COMPONENT(PopupLuckyCard);

void LuckyCardItem::Awake() { Bind(); }

// Also called from OnRefreshUI, since the popup may paint a card before that card's Awake. bound_
// keeps the listeners from being added twice.
void LuckyCardItem::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  imgBackground = ui_find::Get<ui::Image>(r, "imgBackground");
  imgTicks = ui_find::Node(r, "imgTicks");
  btnVideoAds = ui_find::Get<ui::Button>(r, "btnVideoAds");
  btnMain = GetComponent<ui::Button>();
  objLock = ui_find::Node(r, "objLock");
  // The order matters: index 0 is the currency face and 1 the hero face, as OnRefreshUI picks
  // them.
  const char* faces[] = {"FaceCurrency", "FaceHero"};
  for (size_t i = 0; i < 2; ++i) {
    GameObject* f = ui_find::Node(r, faces[i]);
    typeReward[i] = {ui_find::Get<ui::Text>(f, "txtValue"), ui_find::Get<ui::Image>(f, "imgIcon"), f};
  }
  // Both buttons lead to the same handler and the card's state decides what happens, so tapping
  // the card itself can also start the video.
  for (ui::Button* b : {btnMain, btnVideoAds}) {
    if (!b) continue;
    b->action = b == btnMain ? "OnOpenCard" : "OnOpenCardVideo";
    b->AddListener([this] { OnOpenCard(); });
  }
}

// Stores the offer alone. The caller must set the state and call OnRefreshUI afterwards, as OnShow
// does.
void LuckyCardItem::Deal(CurrencyType c, int amount, int hero) {
  currency = c;
  value = amount;
  IDHero = hero;
}

void LuckyCardItem::OnOpenCard() {
  switch (state) {
    case STATE::LOCKED: Open(); break;
    case STATE::LOCKED_VIDEO:
      // One video at a time for this card; further taps are ignored until the answer comes.
      if (videoRunning_) return;
      videoRunning_ = true;
      // The weak pointer covers a card destroyed while the video plays, so it is tested before the
      // members are used.
      WatchRewardedVideo("Lucky_Card", [this, alive = std::weak_ptr<int>(alive_)](bool finished) {
        if (alive.expired()) return;
        videoRunning_ = false;
        // The state is checked again because the popup may have been closed, or closed and dealt
        // anew, during the video. A freshly dealt card is LOCKED and is not opened by the old
        // answer.
        if (finished && state == STATE::LOCKED_VIDEO && gameObject()->activeInHierarchy()) Open();
      });
      break;
    case STATE::UNLOCKED: break;
  }
}

// Builds the parameters for the card's currency, marks the card open, shows the prize and then
// tells the popup. It does not check the state itself; OnOpenCard does that before calling.
void LuckyCardItem::Open() {
  std::shared_ptr<DialogParams> p;
  if (currency == CurrencyType::GEM) {
    AudioManager::I()->PlaySound(MenuSoundIndex::OPEN_CARD_FREE);
    auto g = std::make_shared<GemDialogParams>();
    g->value = value;
    g->location = "LuckyCard";
    g->tfGem = popupParent ? popupParent->tfGem : nullptr;
    p = g;
  } else if (currency == CurrencyType::GOLD) {
    AudioManager::I()->PlaySound(MenuSoundIndex::OPEN_CARD_FREE);
    auto c = std::make_shared<BuyGoldDialogParams>();
    c->gold = value;
    c->isX2 = true;
    c->location = "LuckyCard";
    c->tfCoin = popupParent ? popupParent->tfCoin : nullptr;
    p = c;
  } else {
    // The hero's cards are credited as the prize dialog sets up, so the card is opened from here on.
    auto h = std::make_shared<HeroFragmentDialogParams>();
    h->id = IDHero;
    h->value = value;
    h->isX2 = false;
    h->location = "LuckyCard";
    p = h;
  }
  // Set before the event is raised. Otherwise the popup's handler would still find this card
  // LOCKED and turn it into a video card.
  state = STATE::UNLOCKED;
  DialogManager::Show(DialogIndex::BuyGoldDialog, p);
  log::Info("lucky card {}: {} x{}", ID, CurrencyName(currency), value);
  OnRefreshUI();
  if (popupParent) popupParent->OnOpenCard.Invoke();
}

// Repaints the card from state, currency and value, and can be called at any time. The faces are
// filled in even while the card is closed, but both stay hidden until it opens.
void LuckyCardItem::OnRefreshUI() {
  Bind();
  const bool open = state == STATE::UNLOCKED;
  ui_find::Show(objLock, !open);
  ui_find::Show(imgTicks, open);
  // spriteBG holds the closed background at 0 and the open one at 1.
  if (imgBackground) imgBackground->SetSprite(spriteBG[open ? 1 : 0]);
  ui_find::Show(btnVideoAds ? btnVideoAds->gameObject() : nullptr, state == STATE::LOCKED_VIDEO);
  const bool hero = currency == CurrencyType::FRAGMENT;
  ui_find::Show(typeReward[0].obj, open && !hero);
  ui_find::Show(typeReward[1].obj, open && hero);
  CardItemCurrency& face = typeReward[hero ? 1 : 0];
  if (face.txtValue) face.txtValue->SetText("x" + std::to_string(value));
  if (face.imgIcon) {
    if (hero) {
      // A hero without a record keeps the icon the face already had.
      if (const HeroDataRecord* h = HeroRecord(IDHero)) face.imgIcon->SetSprite(h->getSprite2(true));
    } else {
      face.imgIcon->SetSprite(currency == CurrencyType::GEM ? spriteGem : spriteCoin);
    }
  }
}

void PopupLuckyCard::Awake() { Bind(); }

void PopupLuckyCard::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  // Cards are numbered from 0 without gaps, and the first missing number ends the search: with
  // LuckyCard0, LuckyCard1 and LuckyCard3 in the template, two cards are used.
  for (int i = 0;; ++i) {
    auto* c = ui_find::Get<LuckyCardItem>(r, "LuckyCard" + std::to_string(i));
    if (!c) break;
    // The card needs this link to find the coin and gem targets and to raise OnOpenCard.
    c->popupParent = this;
    c->ID = i;
    cardItems.push_back(c);
  }
  txtNote = ui_find::Get<ui::Text>(r, "txtNote");
  btnClose = ui_find::Get<ui::Button>(r, "btnClose");
  if (GameObject* g = ui_find::Node(r, "tfGem")) tfGem = g->transform();
  if (GameObject* g = ui_find::Node(r, "tfCoin")) tfCoin = g->transform();
  txtCoin = ui_find::Get<ui::Text>(r, "txtCoin");
  txtGem = ui_find::Get<ui::Text>(r, "txtGem");
  if (btnClose) {
    btnClose->action = "OnCloseLuckyCard";
    btnClose->AddListener([this] { Close(); });
  }
}

void PopupLuckyCard::OnEnable() {
  Bind();
  ShowBalances();
  // One flag covers both subscriptions, so they are taken and dropped as a pair and enabling twice
  // can't double them.
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { ShowBalances(); });
    openToken_ = OnOpenCard.Subscribe([this] { OnOpenCardEvent(); });
    subscribed_ = true;
  }
  OnShow();
}

// Balance changes are not followed while the popup is hidden; OnEnable catches up by calling
// ShowBalances itself.
void PopupLuckyCard::OnDisable() {
  if (subscribed_ && DataManager::Exists()) {
    DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
    OnOpenCard.Unsubscribe(openToken_);
  }
  subscribed_ = false;
}

void PopupLuckyCard::ShowBalances() {
  if (!DataManager::Exists()) return;
  if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(DataManager::I()->diamond()));
}

// Deals a new row at every enabling, so closing and reopening replaces the offers and makes the
// first pick free again.
void PopupLuckyCard::OnShow() {
  if (cardItems.empty()) return;
  Random& rnd = engine().random();
  const int map = DataManager::Exists() ? DataManager::I()->MapCurrent() : 0;
  // Picks the one position that holds hero cards, which guarantees exactly one such offer in a
  // row. The upper bound is excluded, so the result is a valid index.
  const int hero = rnd.Range(0, static_cast<int>(cardItems.size()));
  for (size_t i = 0; i < cardItems.size(); ++i) {
    LuckyCardItem* c = cardItems[i];
    if (static_cast<int>(i) == hero) {
      // Gives 3 to 5 cards, as 6 is excluded.
      c->Deal(CurrencyType::FRAGMENT, rnd.Range(3, 6), GameManager::Exists() ? GameManager::I()->RandomHero() : 0);
    } else if (rnd.value() > 0.5f) {
      // Grows with the map: on map 2 this is 10 plus 5 or 10, so 15 or 20 gems.
      c->Deal(CurrencyType::GEM, 5 * map + 5 * rnd.Range(1, 3), 0);
    } else {
      // On map 2 this is 300 to 799 plus 400, so 700 to 1199 coins.
      c->Deal(CurrencyType::GOLD, rnd.Range(300, 800) + 200 * map, 0);
    }
    // Every offer starts closed and free to pick; after the first pick the rest cost a video.
    c->state = LuckyCardItem::STATE::LOCKED;
    c->OnRefreshUI();
  }
  if (txtNote) txtNote->SetText("Pick a card: the first one is free!");
}

// Runs after each opened card. With three cards, the first pick leaves one UNLOCKED and turns the
// other two from LOCKED to LOCKED_VIDEO. Later picks find no LOCKED card, so they repaint the row
// and change the note once all three are open.
void PopupLuckyCard::OnOpenCardEvent() {
  bool allOpen = true;
  for (LuckyCardItem* c : cardItems) {
    if (c->state == LuckyCardItem::STATE::LOCKED) c->state = LuckyCardItem::STATE::LOCKED_VIDEO;
    if (c->state != LuckyCardItem::STATE::UNLOCKED) allOpen = false;
    c->OnRefreshUI();
  }
  if (txtNote) txtNote->SetText(allOpen ? "I'm Done" : "Watch a video to open another card");
}

// Closing is allowed at any point, even with a video pending; the answer then finds the card
// inactive and opens nothing.
void PopupLuckyCard::Close() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  gameObject()->SetActive(false);
}

}  // namespace ink
