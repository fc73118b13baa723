/*
 * Steps through a list of reward cards and ends on a summary. Setup loads the list and works out
 * what each hero had before it, WalkIn shows card 0, and OnNextCard moves on until the list runs
 * out. When a tap reaches the last card, the video offer follows; either answer sets
 * isShowVideoAds and calls OnNextCard, which shows the extra card or the summary. showing_ numbers
 * the uses of the popup, so a video answer can be matched to the showing that asked for it.
 */
#include "economy/PopupShowReward.h"

#include <algorithm>

#include "data/save/DataManager.h"
#include "economy/CardItem.h"
#include "economy/CardItem2.h"
#include "economy/RewardedVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"

namespace ink {
namespace {
constexpr float kTileStepX = 184, kTileStepY = 222;  // the summary's tile spacing
}  // namespace

REGISTER_COMPONENT(PopupShowReward);

void PopupShowReward::Awake() {
  BaseDialog::Awake();
  // Binding twice would append the same tiles to cardsItem2 again.
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  btnVideoAds = ui_find::Get<ui::Button>(r, "btnVideoAds");
  imgButtonVideo = ui_find::Get<ui::Image>(r, "imgButtonVideo");
  btnNextCard = ui_find::Get<ui::Button>(r, "btnNextCard");
  cardItem = ui_find::Get<CardItem>(r, "cardItem");
  btnClose = ui_find::Get<ui::Button>(r, "btnClose");
  objAllReward = ui_find::Node(r, "objAllReward");
  // Tiles are numbered from 0 without gaps, since the first missing name ends the search: with 0,
  // 1 and 3 in the template, only two are used.
  for (int i = 0;; ++i) {
    auto* tile = ui_find::Get<CardItem2>(r, "cardsItem2_" + std::to_string(i));
    if (!tile) break;
    cardsItem2.push_back(tile);
  }
  txtNoThanks = ui_find::Node(r, "txtNoThanks");
  btnNoThanks = ui_find::Get<ui::Button>(r, "btnNoThanks");
  txtTapTap = ui_find::Node(r, "txtTapTap");
  txtItemsRemaining = ui_find::Get<ui::Text>(r, "txtItemsRemaining");
  objItemsRemaining = ui_find::Node(r, "objItemsRemaining");
  if (!cardItem) log::Error("PopupShowReward: no \"cardItem\" in its template");
  auto bind = [](ui::Button* b, const char* action, std::function<void()> fn) {
    if (!b) return;
    b->action = action;
    b->RemoveAllListeners();
    b->AddListener(std::move(fn));
  };
  bind(btnClose, "OnClose", [this] { OnClose(); });
  bind(btnNextCard, "OnNextCard", [this] { OnNextCard(); });
  bind(btnVideoAds, "OnVideoAds", [this] { OnVideoAds(); });
  bind(btnNoThanks, "OnNoThanks", [this] { OnNoThanks(); });
  if (btnNextCard) btnNextCard->defaultFocus = true;
}

void PopupShowReward::Setup(std::shared_ptr<DialogParams> p) {
  // A new number makes any video answer still pending from an earlier showing stale.
  ++showing_;
  isShowVideoAds = false;
  numberCardCurrent = 0;
  listCardData.clear();
  ownedBefore_.clear();
  ui_find::Show(objAllReward, false);
  ui_find::Show(txtTapTap, true);
  ui_find::Show(objItemsRemaining, true);
  ui_find::Show(btnVideoAds ? btnVideoAds->gameObject() : nullptr, false);
  ui_find::Show(txtNoThanks, false);
  ui_find::Show(cardItem ? cardItem->gameObject() : nullptr, true);
  if (btnNextCard) btnNextCard->interactable = true;
  // Params of another type leave the list empty, and WalkIn then switches the popup off.
  if (auto params = std::dynamic_pointer_cast<RewardParams>(p)) listCardData = params->listData;
  // The list is owned already: what each hero had before it, for the progress bars.
  if (DataManager::Exists())
    for (const CardData& c : listCardData)
      if (c.itemType == ItemType::HERO && !ownedBefore_.count(c.ID))
        ownedBefore_[c.ID] = DataManager::I()->GetFragment(c.ID);
  // Each card is taken off, repeated heroes included: 12 owned now, with cards of 3 and 4 in the
  // list, gives 5 before the reward. Without a DataManager the count starts at 0 and turns
  // negative, which CardsBefore raises back to 0.
  for (const CardData& c : listCardData)
    if (c.itemType == ItemType::HERO) ownedBefore_[c.ID] -= c.value;
}

void PopupShowReward::WalkIn() {
  StopAllSequences();
  // Checked before the base WalkIn and before ShowCard, which uses both the first list entry and
  // cardItem without a test.
  if (listCardData.empty() || !cardItem) {
    log::Warn("PopupShowReward: nothing to show");
    gameObject()->SetActive(false);
    return;
  }
  BaseDialog::WalkIn();
  hint_ = StartSequence(TapHint());
  ShowCard(0);
  poll_ = StartSequence(VideoPoll());
}

void PopupShowReward::WalkOut() { StopAllSequences(); }

// Hides the tap hint and brings it back after five seconds. OnNextCard restarts this for each new
// card, so the hint appears only when the player lingers.
Sequence PopupShowReward::TapHint() {
  ui_find::Show(txtTapTap, false);
  co_await WaitSeconds{5.0f};
  ui_find::Show(txtTapTap, true);
}

// Shows the waiting picture until a rewarded video has loaded, then swaps it once and ends.
Sequence PopupShowReward::VideoPoll() {
  if (imgButtonVideo) imgButtonVideo->SetSprite(sprite_NotVideo);
  co_await WaitUntil{[] { return AdsController::Instance() && AdsController::Instance()->IsRewardedAdsLoaded(); }};
  if (imgButtonVideo) imgButtonVideo->SetSprite(sprite_HasVideo);
}

// Adds the hero's earlier cards in this list to the count from before the reward. With 5 owned
// before and cards of 3 and 4, the first card starts its bar at 5 and the second at 8.
int PopupShowReward::CardsBefore(int n) const {
  const CardData& card = listCardData[static_cast<size_t>(n)];
  auto it = ownedBefore_.find(card.ID);
  int before = it == ownedBefore_.end() ? 0 : it->second;
  for (int i = 0; i < n; ++i) {
    const CardData& c = listCardData[static_cast<size_t>(i)];
    if (c.itemType == ItemType::HERO && c.ID == card.ID) before += c.value;
  }
  return std::max(before, 0);
}

void PopupShowReward::ShowCard(int n) {
  numberCardCurrent = n;
  const CardData& c = listCardData[static_cast<size_t>(n)];
  cardItem->OnShow(c.itemType, c.ID, c.value, c.itemType == ItemType::HERO ? CardsBefore(n) : 0);
  UpdateRemaining();
}

void PopupShowReward::UpdateRemaining() {
  const int left = std::max(0, static_cast<int>(listCardData.size()) - numberCardCurrent - 1);
  if (txtItemsRemaining) txtItemsRemaining->SetText(std::to_string(left));
}

void PopupShowReward::OnNextCard() {
  // Taps are ignored while the card is still being shown, so no card can be skipped.
  if (!cardItem || listCardData.empty() || cardItem->isShow) return;
  if (summaryShown()) return;
  const int next = numberCardCurrent + 1;
  // With three cards, taps give next = 1 and 2, and then 3, which equals the size and opens the
  // summary.
  if (next >= static_cast<int>(listCardData.size())) {
    ShowSummary();
    return;
  }
  AudioManager::I()->PlaySound(MenuSoundIndex::OPEN_CARD);
  StopSequence(hint_);
  hint_ = StartSequence(TapHint());
  ShowCard(next);
  // The last card locks the button until the offer is answered, and the offer itself waits for the
  // card to finish. A list of one card never gets here: its first tap goes straight to the
  // summary.
  if (next == static_cast<int>(listCardData.size()) - 1 && !isShowVideoAds) {
    if (btnNextCard) btnNextCard->interactable = false;
    cardItem->OnShowComplete = [this] { offer_ = StartSequence(OfferSequence()); };
  }
}

// The video button comes first and the way to refuse follows two seconds later.
Sequence PopupShowReward::OfferSequence() {
  if (btnNextCard) btnNextCard->interactable = false;
  ui_find::Show(btnVideoAds ? btnVideoAds->gameObject() : nullptr, true);
  co_await WaitSeconds{2.0f};
  ui_find::Show(txtNoThanks, true);
}

void PopupShowReward::OnVideoAds() {
  if (isShowVideoAds) return;
  // Copied into the callback, so the number from the time of the request can be compared with the
  // current one.
  const int showing = showing_;
  WatchRewardedVideo("PopupShowReward", [this, showing](bool finished) {
    // A late answer after the popup was closed (and maybe reused) changes nothing on screen.
    if (showing != showing_ || !gameObject()->activeSelf()) {
      if (finished) log::Warn("PopupShowReward: the extra-card video ended after the popup closed; no card");
      return;
    }
    // Shown before the result is looked at: after a skipped or failed video the offer stays open,
    // and the player needs a way to decline it.
    ui_find::Show(txtNoThanks, true);
    if (!finished) return;
    ui_find::Show(txtNoThanks, false);
    ui_find::Show(btnVideoAds ? btnVideoAds->gameObject() : nullptr, false);
    if (btnNextCard) btnNextCard->interactable = true;
    isShowVideoAds = true;
    CardData extra = CardData::Default();
    {
      // The inner block limits the batch to the credit, so it has ended before the card is added
      // and shown.
      DataManager::FlushBatch batch(*DataManager::I());
      CreditCard(extra, kLocation);
    }
    // Makes the list one longer, so the OnNextCard call below finds a card to show instead of the
    // summary. isShowVideoAds is already true by then, which prevents a second offer.
    listCardData.push_back(extra);
    log::Info("reward: one more card for a video, {}x{}", extra.ID, extra.value);
    OnNextCard();
  });
}

void PopupShowReward::OnNoThanks() {
  ui_find::Show(txtNoThanks, false);
  ui_find::Show(btnVideoAds ? btnVideoAds->gameObject() : nullptr, false);
  // Refusing settles the offer as well. No card was added, so OnNextCard finds the list used up
  // and opens the summary.
  isShowVideoAds = true;
  if (btnNextCard) btnNextCard->interactable = true;
  OnNextCard();
}

bool PopupShowReward::summaryShown() const { return objAllReward && objAllReward->activeSelf(); }

void PopupShowReward::ShowSummary() {
  StopAllSequences();
  ui_find::Show(objItemsRemaining, false);
  ui_find::Show(txtTapTap, false);
  ui_find::Show(txtNoThanks, false);
  ui_find::Show(btnVideoAds ? btnVideoAds->gameObject() : nullptr, false);
  ui_find::Show(cardItem ? cardItem->gameObject() : nullptr, false);
  ui_find::Show(objAllReward, true);
  // Rows of five, each row centred, the rows centred together.
  const size_t shown = std::min(listCardData.size(), cardsItem2.size());
  // Rounds up: 7 tiles give (7 + 4) / 5 = 2 rows.
  const size_t rows = (shown + 4) / 5;
  for (size_t i = 0; i < shown; ++i) {
    auto* rt = ui::RectTransform::Of(cardsItem2[i]->gameObject());
    const size_t row = i / 5, inRow = std::min<size_t>(5, shown - row * 5);
    // For 7 tiles the first row runs from x = -368 to 368 at y = 91, and the second holds two
    // tiles at x = -92 and 92 with y = -131.
    rt->anchoredPosition = {kTileStepX * (static_cast<float>(i % 5) - 0.5f * static_cast<float>(inRow - 1)),
                            kTileStepY * (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) - 20.0f};
  }
  for (size_t i = 0; i < cardsItem2.size(); ++i) {
    if (i < listCardData.size()) {
      const CardData& c = listCardData[i];
      cardsItem2[i]->OnShow(c.itemType, c.ID, c.value);
    } else {
      // Tiles keep their state between showings, so those a longer earlier list used must be
      // hidden.
      cardsItem2[i]->gameObject()->SetActive(false);
    }
  }
  if (btnClose) btnClose->defaultFocus = true;
}

void PopupShowReward::OnClose() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide(this);
}

}  // namespace ink
