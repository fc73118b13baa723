#pragma once
// The card conversion: 5 cards of the selected hero become 3 cards of another
// hero, for 3000 coins or a rewarded video. The price, the 5 cards taken and
// the 3 given are stored in one step when the player pays; the card pack then
// opens and the reward popup shows the new cards.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Sequence.h"
#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
namespace skel {
class SkeletonAnimation;
}
class CardHero;
struct RewardParams;

class PopupConvert : public BaseDialog {
 public:
  static constexpr int kCardsTaken = 5;
  static constexpr int kCardsGiven = 3;
  static constexpr int kCoinPrice = 3000;

  std::vector<CardHero*> cardHero;
  CardHero* card1 = nullptr;
  ui::Text* gold = nullptr;
  ui::Text* txtGem = nullptr;
  ui::Button* btnBack = nullptr;
  ui::Button* btnConvertGold = nullptr;
  ui::Button* btnConvertVideo = nullptr;
  ui::Text* txtNote = nullptr;
  skel::SkeletonAnimation* skeleton = nullptr;
  std::vector<std::string> anims{"idle", "open"};
  ui::Image* imgIcon = nullptr;
  GameObject* panelBlock = nullptr;
  int idSelected = 0;
  // The reward paid for and waiting for the pack to open.
  std::shared_ptr<RewardParams> heroFragmentDialogParams;

  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void WalkIn() override;
  void WalkOut() override;
  void OnDisable() override;

  void OnSelectCard(int id);
  void OnConvertGold();
  void OnConvertVideo();
  void OnBack();
  bool converting() const { return converting_; }

 private:
  void Refresh();
  // Takes the price and the 5 cards and gives the 3, in one stored step.
  void Convert(bool paidWithCoins);
  void RefuseCards();
  void OnPackEvent(const std::string& name);
  void OnPackComplete(const std::string& name);
  void EndConversion();
  bool bound_ = false;
  bool converting_ = false;
  bool videoRunning_ = false;
  int drawn_ = -1;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ink
