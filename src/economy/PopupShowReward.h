#pragma once
// The multi-card reward popup: the cards of a RewardParams one at a time (a
// tap opens the next once the shown one has turned), after the last an offer
// of one more card for a rewarded video, then every card laid out together.
// The cards are owned before the popup opens (they were credited with their
// price), so closing it early loses nothing; only the extra card is credited
// here, when its video has finished.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/CardData.h"
#include "platform/core/Sequence.h"
#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
class CardItem;
class CardItem2;

class PopupShowReward : public BaseDialog {
 public:
  ui::Button* btnVideoAds = nullptr;
  ui::Image* imgButtonVideo = nullptr;
  std::string sprite_NotVideo = "icon_clock", sprite_HasVideo = "icon_video";
  ui::Button* btnNextCard = nullptr;
  CardItem* cardItem = nullptr;
  ui::Button* btnClose = nullptr;
  GameObject* objAllReward = nullptr;
  std::vector<CardItem2*> cardsItem2;
  GameObject* txtNoThanks = nullptr;
  ui::Button* btnNoThanks = nullptr;
  GameObject* txtTapTap = nullptr;
  ui::Text* txtItemsRemaining = nullptr;
  GameObject* objItemsRemaining = nullptr;

  std::vector<CardData> listCardData;
  int numberCardCurrent = 0;
  bool isShowVideoAds = false;
  static constexpr const char* kLocation = "PopupShowReward";

  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void WalkIn() override;
  void WalkOut() override;

  void OnNextCard();
  void OnVideoAds();
  void OnNoThanks();
  void OnClose();
  // Whether the summary of every card is up.
  bool summaryShown() const;

 private:
  void ShowCard(int n);
  void UpdateRemaining();
  void ShowSummary();
  Sequence TapHint();
  Sequence OfferSequence();
  Sequence VideoPoll();
  // Cards of a hero owned before card n of the list.
  int CardsBefore(int n) const;
  std::map<int, int> ownedBefore_;  // per hero: cards owned before the whole reward
  SequenceHandle hint_, offer_, poll_;
  bool bound_ = false;
  int showing_ = 0;
};

}  // namespace ink
