#pragma once
// The free spin offered after a story fight: a wheel of hero-card segments,
// each weighted by its hero's card-reward odds, spun once for a rewarded
// video. The cards are paid through the prize dialog; closing it closes the
// panel. The close button waits while the wheel turns.
#include <vector>

#include "data/CurrencyType.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace ink {
namespace ui {
class Button;
}  // namespace ui
class CardItem2;

struct RewardConfig {
  CurrencyType currencyType = CurrencyType::FRAGMENT;
  int idHero = 0;
  int amount = 3;
  int chance = 0;
  // A hero segment: 3 cards of a random hero, weighted by that hero's card-reward odds.
  void OnHero(int hero, const std::vector<int>& weights);
};

class PopupFreeSpin : public Component {
 public:
  static constexpr int kSegments = 8;
  bool isSpinning = false;
  Transform* RotateObject = nullptr;
  std::vector<RewardConfig> configHero;
  std::vector<CardItem2*> cardItem;
  ui::Button* btnClose = nullptr;
  ui::Button* btnVideo = nullptr;
  int lastSegment = -1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnSpineVideo();
  void OnBack();
  int GetID_Reward();
  void RequestSpin();

 private:
  void Bind();
  Sequence Prize(int segment);
  Sequence CloseLater();
  bool bound_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ink
