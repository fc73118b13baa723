#pragma once
// The daily gift: the calendar's days as tiles (past days done, today's to
// claim, the rest to come), today's prize claimed by itself a second after
// the popup opens and paid through the prize dialog. The calendar starts
// again after its last day. Nodes: Grid (tiles are made from
// UI/Parts/DailyItemUI), txtCoin, txtGem, BtnBack.
#include <functional>
#include <memory>
#include <vector>

#include "economy/DailyContent.h"
#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

struct PopupDailyGiftParams : DialogParams {
  std::function<void()> claimCallback;
  std::function<void(bool)> onClose;
};

class DailyItemUI {
 public:
  GameObject* root = nullptr;
  ui::Button* btnGet = nullptr;
  ui::Image* imgIcon = nullptr;
  ui::Text* txtValue = nullptr;
  ui::Text* txtDay = nullptr;
  GameObject* objTarget = nullptr;
  GameObject* objDone = nullptr;
  ui::Text* txtTimer = nullptr;
  void Bind(GameObject* tile);
};

class PopupDailyGift : public BaseDialog {
 public:
  static constexpr const char* kTileTemplate = "UI/Parts/DailyItemUI";
  static constexpr float kAutoClaimDelay = 1.0f;

  std::vector<DailyItem> dailyItems;
  std::vector<DailyItemUI> dailyItemUIs;
  std::vector<std::string> spriteItem{"coin", "gem", "common_key", "epic_key"};
  int _giftId = 0;
  bool isCollected = false;  // a prize was paid in this showing
  std::function<void()> claimCallback;
  std::function<void(bool)> onCloseGift;
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void Update() override;
  void OnDisable() override;

  void OnClaim();
  void Back();

 private:
  void BuildTiles();
  void ShowTile(size_t i);
  Sequence AutoClaim();
  void Pay(const DailyItem& item);
  bool closing_ = false;
  bool closed_ = true;
};

}  // namespace ink
