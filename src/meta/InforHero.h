#pragma once
// The hero shop's stat panel: power, level, rank, and HP, speed, damage and KI
// at the hero's level with what the next upgrade adds (a locked hero shows
// what it reaches at its top level), and the card progress toward the next
// upgrade. Widgets bound by node name as the fields are called.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterInfo.h"
#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui

struct ShopItemData;

class InforHero : public Component {
 public:
  ui::Text *txtPower = nullptr, *txtHp = nullptr, *txtSpeed = nullptr, *txtAttack = nullptr, *txtLevel = nullptr,
           *txtRank = nullptr, *txtKI = nullptr;
  ui::Text *txtHpTitle = nullptr, *txtSpeedTitle = nullptr, *txtAttackTitle = nullptr, *txtKITitle = nullptr;
  ui::Image* imgRank = nullptr;
  GameObject* objEffect = nullptr;  // the upgrade markers
  std::vector<std::string> sprite_progress{"bar_fill_gold", "bar_fill_ki"};  // [0] full, [1] not full
  ui::Text* txt_progress = nullptr;
  ui::Image* img_progressFragment = nullptr;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnShowInfor(const ShopItemData& item);

  // "<color=#00e4fe>value</color> <color=#75FA59>increment</color>".
  static std::string StatLine(const std::string& value, const std::string& increment);
  // A KI figure as the panel writes it: up to two decimals, no trailing zeros.
  static std::string Decimal(float v);
  // A colour as 8 hexadecimal digits RGBA ("FF9A2BFF").
  static std::string HexRGBA(Color c);

 private:
  void Bind();
  const CharacterInfo* Stats(const std::string& levelData);
  std::map<std::string, std::unique_ptr<CharacterInfo>> stats_;
  bool bound_ = false;
};

}  // namespace ink
