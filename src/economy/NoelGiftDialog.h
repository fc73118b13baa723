#pragma once
// The online reward: the day's row of prizes, each unlocked by three minutes
// of play (counted by the game clock only while the game runs unpaused) after
// the one before was collected. Prizes come from content/DataTable/OnlinePrizes;
// each is made from UI/Parts/ItemOnlineReward under the node "Prizes".
// Nodes: txtCoin, txtGem, txtTimer, BtnBack.
#include <memory>
#include <vector>

#include "economy/DailyContent.h"
#include "economy/DailyRules.h"
#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class ItemOnlineReward {
 public:
  int ID = 0;
  CurrencyType currencyType = CurrencyType::GOLD;
  int baseValue = 0;
  OnlineState itemState = OnlineState::WAIT_COUNTDOWN;
  GameObject* root = nullptr;
  ui::Image* imageBG = nullptr;
  ui::Image* imgIcon = nullptr;
  GameObject* objCollect = nullptr;
  GameObject* objTimer = nullptr;
  ui::Text* txtTimer = nullptr;
  ui::Text* txtValue = nullptr;
  ui::Button* button = nullptr;

  int Value() const;
  void Bind(GameObject* item);
  void OnShow(OnlineState state);
  // Per frame: the countdown text; turns to waiting once the three minutes are counted.
  void OnUpdate();
};

class NoelGiftDialog : public BaseDialog {
 public:
  static constexpr const char* kItemTemplate = "UI/Parts/ItemOnlineReward";
  std::vector<ItemOnlineReward> itemOnlineRewards;
  // Background per state (COLLECTED, TIMER_COUNTDOWN, WAIT_COLLECT, WAIT_COUNTDOWN).
  std::vector<std::string> spritesBG{"online_bg_collected", "online_bg_timer", "online_bg_ready", "online_bg_wait"};
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;
  ui::Text* txtTimer = nullptr;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Refresh();
  void OnCollect(int ID);

 private:
  void Build();
  int itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
