#pragma once
// One hero cell of the hero shop's list: portrait on its rank's card, rank
// badge, name, card progress toward the next purchase, lock and upgrade arrow;
// a tap selects the hero. Widgets bound by node name: img_fighter, objLock,
// objActive, btnSelect, imgBackground, imgRank, txtName, img_progressFragment,
// obj_progress, txt_progress, txtLevel, objArrowUpgrade; the root's animator
// plays "shopitem_selected" / "shopitem_idle".
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
class UIAnimator;
}  // namespace ui

class ShopView;

struct ShopItemData {
  int fighterIndex = 0;
  bool isSelected = false;
  ShopView* shopView = nullptr;
};

class ShopItem : public Component {
 public:
  ui::Image* img_fighter = nullptr;
  GameObject* objLock = nullptr;
  GameObject* objActive = nullptr;
  ui::Button* btnSelect = nullptr;
  ui::Image* imgBackground = nullptr;
  ui::Image* imgRank = nullptr;
  ui::Text* txtName = nullptr;
  ui::UIAnimator* anim = nullptr;
  ui::Image* img_progressFragment = nullptr;
  GameObject* obj_progress = nullptr;
  std::vector<std::string> sprite_progress{"bar_fill_gold", "bar_fill_ki"};  // [0] full, [1] not full
  ui::Text* txt_progress = nullptr;
  ui::Text* txtLevel = nullptr;
  GameObject* objArrowUpgrade = nullptr;
  ShopItemData shopItemData;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnShow(const ShopItemData& data);

 private:
  void Bind();
  bool bound_ = false;
  std::string shownState_;
};

}  // namespace ink
