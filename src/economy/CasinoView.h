#pragma once
// The casino: an eight-segment wheel spun for 3000 coins or for a rewarded
// video (which then rests a minute), and ten draws at once for 450 gems. The
// price is taken and the prize chosen in one stored step; a prize whose spin
// was cut short (the game closed, the view left) is paid when the casino
// opens next. The back key waits while the wheel turns.
#include <array>
#include <string>
#include <vector>

#include "economy/CasinoWheel.h"
#include "platform/core/Event.h"
#include "platform/core/Sequence.h"
#include "ui/ShellView.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class CasinoView : public ShellView {
 public:
  enum class SpinType { FreeSpin = 0, DiamondSpin = 1, VideoSpin = 2, ZenniSpin = 3 };
  static constexpr const char* kPendingKey = "casino.pending";  // segment whose prize is owed

  std::array<std::string, 4> RewardImageSprites{"coin", "gem", "epic_key", "common_key"};
  std::array<ui::Image*, casino::kSegments> RewardImages{};
  std::array<ui::Text*, casino::kSegments> RewardTexts{};
  Transform* RotateObject = nullptr;
  ui::Button* FreeButton = nullptr;
  ui::Button* AdsButton = nullptr;
  ui::Button* GemButton = nullptr;
  ui::Text* gold = nullptr;
  ui::Text* txtGemShow = nullptr;
  GameObject* videoReaddy = nullptr;
  GameObject* videoNotReaddy = nullptr;
  ui::Text* txtTimeCountdown = nullptr;
  Transform* tfCoin2 = nullptr;
  Transform* tfGem2 = nullptr;
  bool isSpinning = false;
  bool mIsSpinning = false;
  int mHeroReward = -1;
  // The segment of the spin under way (or last ended), for tests and logs.
  int lastSegment = -1;

  CasinoView() { backdrop = "shop"; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void Update() override;
  void OnBack() override;

  void FreeSpin();
  void AdsSpin();
  void SpinByGem();
  int GetID_Reward();
  void RequestSpin(SpinType spinType);
  void UpdateDisplay();

 protected:
  void OnBackKey() override;

 private:
  void SetButtons(bool on);
  // Draws a segment and stores it as owed, with whatever the caller spends in the same batch.
  int DrawOwed();
  void Spin(int segment);
  Sequence CRGetReward(int segment);
  void PayPrize(int segment);
  bool VideoResting() const;
  bool bound_ = false;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
  float swayTime_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ink
