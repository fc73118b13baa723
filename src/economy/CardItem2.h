#pragma once
// One tile of the reward summary (and of the free-spin wheel): a hero's
// portrait or a currency picture, its name and "x" + amount.
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "economy/CardData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui

class CardItem2 : public Component {
 public:
  ui::Text* txtName = nullptr;
  ui::Image* imgIcon = nullptr;
  ui::Text* txtValue = nullptr;
  ui::Image* imgBackground = nullptr;
  ui::Image* imgMoney = nullptr;
  std::string spriteCoin = "coin", spriteGem = "gem", spriteEpicKey = "epic_key", spriteCommonKey = "common_key";

  void Awake() override;
  void OnShow(ItemType itemType, int id, int value);
  // The same by currency, without the name.
  void OnShowItem(CurrencyType currency, int id, int value);

 private:
  void Bind();
  void Fill(bool hero, int id, const std::string& money, bool gemLike, int value);
  bool bound_ = false;
};

}  // namespace ink
