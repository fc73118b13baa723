/*
 * Trades cards of a selected hero for cards of a drawn one, paid with coins or a video. Both
 * buttons check the balance and then meet in Convert, which books the whole trade at once; the
 * pack animation that follows only reveals a result already credited. The animation's event shows
 * the drawn hero's icon, its completion opens the reward popup, and closing that popup runs
 * EndConversion, which unlocks the dialog. converting_ and videoRunning_ keep the two ways to pay
 * and the back button from overlapping, and heroFragmentDialogParams holds the reward until the
 * pack has opened.
 */
#include "economy/PopupConvert.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigRecords.h"
#include "data/save/DataManager.h"
#include "economy/CardData.h"
#include "economy/CardHero.h"
#include "economy/PopupShop.h"
#include "economy/RewardedVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/dialogs/SimpleDialogs.h"

namespace ink {
namespace {
// Gives 0 while the hero table is not loaded, so callers need no null check.
int HeroRows() {
  const auto& t = ConfigDataManager::configHeroData();
  return t ? static_cast<int>(t->records.size()) : 0;
}

void OpenShop(PopupShopParams::TypePopup panel) {
  auto p = std::make_shared<PopupShopParams>();
  p->targetPanel = panel;
  DialogManager::Show(DialogIndex::PopupShop, p);
}

void Refuse(const char* msg, const char* option, PopupShopParams::TypePopup panel) {
  auto p = std::make_shared<MessageWithOptionDialogParams>();
  p->msg = msg;
  p->option = option;
  p->OnOptionButton = [panel] { OpenShop(panel); };
  DialogManager::Show(DialogIndex::MessageWithOptionDialog, p);
}
}  // namespace

REGISTER_COMPONENT(PopupConvert);

void PopupConvert::Awake() {
  BaseDialog::Awake();
  // A second Awake would add the cards and listeners a second time.
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  for (int i = 0;; ++i) {
    GameObject* node = ui_find::Node(r, "cardHero_" + std::to_string(i));
    auto* c = node ? node->GetComponent<CardHero>() : nullptr;
    // The first missing number ends the list, so nodes must be numbered without gaps: with
    // cardHero_0, cardHero_1 and cardHero_3, two cards are bound.
    if (!c) break;
    cardHero.push_back(c);
    if (auto* b = node->GetComponent<ui::Button>()) {
      b->action = "OnSelectCard";
      b->AddListener([this, i] {
        AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
        OnSelectCard(i);
      });
    }
  }
  card1 = ui_find::Get<CardHero>(r, "card1");
  gold = ui_find::Get<ui::Text>(r, "gold");
  txtGem = ui_find::Get<ui::Text>(r, "txtGem");
  btnBack = ui_find::Get<ui::Button>(r, "btnBack");
  btnConvertGold = ui_find::Get<ui::Button>(r, "btnConvertGold");
  btnConvertVideo = ui_find::Get<ui::Button>(r, "btnConvertVideo");
  txtNote = ui_find::Get<ui::Text>(r, "txtNote");
  skeleton = ui_find::Get<skel::SkeletonAnimation>(r, "skeleton");
  imgIcon = ui_find::Get<ui::Image>(r, "imgIcon");
  panelBlock = ui_find::Node(r, "panelBlock");
  auto bind = [](ui::Button* b, const char* action, std::function<void()> fn) {
    if (!b) return;
    b->action = action;
    b->AddListener(std::move(fn));
  };
  bind(btnBack, "OnBack", [this] { OnBack(); });
  bind(btnConvertGold, "OnConvertGold", [this] { OnConvertGold(); });
  bind(btnConvertVideo, "OnConvertVideo", [this] { OnConvertVideo(); });
  if (skeleton) {
    skeleton->Initialize();
    skeleton->AddEventListener([this](skel::TrackEntry&, const skel::EventData& e) { OnPackEvent(e.name); });
    skeleton->AddCompleteListener(
        [this](skel::TrackEntry& t) { OnPackComplete(t.animation ? t.animation->name : ""); });
  }
}

void PopupConvert::Setup(std::shared_ptr<DialogParams>) {
  // Clears what an earlier showing may have left behind. converting_ must be false before
  // OnSelectCard(0), which would otherwise return without selecting.
  converting_ = false;
  videoRunning_ = false;
  heroFragmentDialogParams.reset();
  isSkipDevice = false;
  ui_find::Show(panelBlock, false);
  ui_find::Show(imgIcon ? imgIcon->gameObject() : nullptr, false);
  for (ui::Button* b : {btnConvertGold, btnConvertVideo})
    if (b) b->interactable = true;
  if (skeleton) skeleton->timeScale = 1;
  OnSelectCard(0);
}

void PopupConvert::WalkIn() {
  BaseDialog::WalkIn();
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { Refresh(); });
    subscribed_ = true;
  }
  Refresh();
}

void PopupConvert::WalkOut() {}

void PopupConvert::OnDisable() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
  BaseDialog::OnDisable();
}

void PopupConvert::Refresh() {
  if (!DataManager::Exists()) return;
  if (gold) gold->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(DataManager::I()->diamond()));
  const int heroes = HeroRows();
  for (size_t i = 0; i < cardHero.size(); ++i) {
    // Card nodes beyond the hero table are hidden: with 12 nodes and 10 heroes, indexes 10 and 11
    // are switched off.
    if (static_cast<int>(i) < heroes)
      cardHero[i]->OnShow(static_cast<int>(i));
    else
      cardHero[i]->gameObject()->SetActive(false);
  }
  if (card1) card1->OnShow(idSelected);
}

void PopupConvert::OnSelectCard(int id) {
  // The max lets id 0 through even when the table is empty, so Setup can still reset the
  // selection.
  if (converting_ || id < 0 || id >= std::max(HeroRows(), 1)) return;
  idSelected = id;
  for (size_t i = 0; i < cardHero.size(); ++i) ui_find::Show(cardHero[i]->objSelect, static_cast<int>(i) == id);
  if (card1) card1->OnShow(id);
  if (skeleton && skeleton->valid() && !anims.empty()) skeleton->SetAnimation(0, anims[0], true);
  const HeroDataRecord* h = HeroRecord(id);
  if (txtNote) txtNote->SetText("Convert 5 " + (h ? h->name : std::string("?")) + " cards into 3 random cards");
}

void PopupConvert::RefuseCards() {
  Refuse("You don't have enough CARD to convert. Do you want to get more CARD?", "OPEN CHEST",
         PopupShopParams::TypePopup::CHEST);
}

void PopupConvert::OnConvertGold() {
  if (converting_ || videoRunning_) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DataManager* dm = DataManager::I();
  // Both balances are checked here because Convert spends without asking. Coins come first, so a
  // player short of both is sent to the coin shop.
  if (dm->gold() < kCoinPrice) {
    Refuse("You don't have enough COINS to convert.Do you want to get more COINS?", "COINS SHOP",
           PopupShopParams::TypePopup::COINS);
    return;
  }
  if (dm->GetFragment(idSelected) < kCardsTaken) {
    RefuseCards();
    return;
  }
  Convert(true);
}

void PopupConvert::OnConvertVideo() {
  if (converting_ || videoRunning_) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  if (DataManager::I()->GetFragment(idSelected) < kCardsTaken) {
    RefuseCards();
    return;
  }
  videoRunning_ = true;
  isSkipDevice = true;
  WatchRewardedVideo("PopupConvert", [this, alive = std::weak_ptr<int>(alive_)](bool finished) {
    if (alive.expired()) return;
    videoRunning_ = false;
    isSkipDevice = false;
    // Tested again after the video: the popup may have been closed meanwhile, and the selection or
    // its card count may have changed, since OnSelectCard is not blocked by videoRunning_.
    if (finished && gameObject()->activeInHierarchy() && DataManager::I()->GetFragment(idSelected) >= kCardsTaken)
      Convert(false);
  });
}

void PopupConvert::Convert(bool paidWithCoins) {
  DataManager* dm = DataManager::I();
  // Drawn before anything is booked and kept in a member, because OnPackEvent needs it later for
  // the icon.
  drawn_ = GameManager::I()->RandomHeroConvert(idSelected);
  auto reward = std::make_shared<RewardParams>();
  reward->listData.push_back(CardData::Hero(drawn_, kCardsGiven));
  {
    // The inner block ends the batch as soon as payment, cards taken, cards given and mission
    // progress are booked, before the animation begins.
    DataManager::FlushBatch batch(*dm);
    if (paidWithCoins) dm->SpendGold(kCoinPrice, "PopupConvert");
    dm->AddFragment(idSelected, -kCardsTaken, "PopupConvert");
    reward->Credit("PopupConvert");
    dm->UpdateDailyMission(static_cast<int>(DailyMissionType::CONVERT_CARD), 1);
  }
  const HeroDataRecord* from = HeroRecord(idSelected);
  const HeroDataRecord* to = HeroRecord(drawn_);
  log::Info("convert: 5 {} cards into 3 {} cards ({})", from ? from->name : "?", to ? to->name : "?",
            paidWithCoins ? "coins" : "video");
  AudioManager::I()->PlaySound(MenuSoundIndex::OPEN_CARD);
  // converting_ and heroFragmentDialogParams are both set before the pack is started, because
  // OnPackEvent returns early without the first and OnPackComplete without the second.
  converting_ = true;
  isSkipDevice = true;
  ui_find::Show(panelBlock, true);
  for (ui::Button* b : {btnConvertGold, btnConvertVideo})
    if (b) b->interactable = false;
  heroFragmentDialogParams = reward;
  if (!skeleton || !skeleton->valid() || anims.size() < 2 || !skeleton->HasAnimation(anims[1])) {
    OnPackEvent("open-click");
    OnPackComplete(anims.size() >= 2 ? anims[1] : "open");
    return;
  }
  skeleton->timeScale = 1;
  skeleton->SetAnimation(0, anims[1], false);
}

void PopupConvert::OnPackEvent(const std::string& name) {
  // Other events of the animation are ignored, as is this one outside a conversion.
  if (name != "open-click" || !converting_) return;
  const HeroDataRecord* h = HeroRecord(drawn_);
  if (imgIcon && h) {
    imgIcon->SetSprite(h->getSprite2(true));
    imgIcon->gameObject()->SetActive(true);
  }
}

void PopupConvert::OnPackComplete(const std::string& name) {
  // The name test keeps completions of the looping anims[0] out. The held reward serves as a
  // one-time ticket: once it is moved out below, a further completion finds it empty and returns.
  if (anims.size() < 2 || name != anims[1] || !heroFragmentDialogParams) return;
  if (skeleton && skeleton->timeScale != 1) return;
  // Freezes the opened pack while the reward popup is on top; EndConversion sets it going again.
  if (skeleton) skeleton->timeScale = 0;
  auto params = std::move(heroFragmentDialogParams);
  heroFragmentDialogParams.reset();
  BaseDialog* d = DialogManager::Show(DialogIndex::PopupShowReward, params);
  // Without a popup no close callback would come and the dialog would stay blocked, so the
  // conversion ends here.
  if (!d) {
    EndConversion();
    return;
  }
  d->AddOnClose([this, alive = std::weak_ptr<int>(alive_)] {
    if (!alive.expired()) EndConversion();
  });
}

void PopupConvert::EndConversion() {
  // Undoes the freeze from OnPackComplete; at 0 the idle loop set below would stand still.
  if (skeleton) skeleton->timeScale = 1;
  ui_find::Show(imgIcon ? imgIcon->gameObject() : nullptr, false);
  if (skeleton && skeleton->valid() && !anims.empty()) skeleton->SetAnimation(0, anims[0], true);
  for (ui::Button* b : {btnConvertGold, btnConvertVideo})
    if (b) b->interactable = true;
  isSkipDevice = false;
  ui_find::Show(panelBlock, false);
  converting_ = false;
  Refresh();
}

void PopupConvert::OnBack() {
  // Leaving is refused until the video callback or EndConversion has run, so this button cannot
  // hide the popup halfway through a trade.
  if (converting_ || videoRunning_) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  DialogManager::Hide(this);
}

}  // namespace ink
