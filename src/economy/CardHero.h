#pragma once
// A hero card of the conversion: portrait on its rank's card, name and the
// cards owned out of the 5 a conversion takes.
#include <array>
#include <string>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui

class CardHero : public Component {
 public:
  ui::Image* imgAvatar = nullptr;
  ui::Image* imgBackground = nullptr;
  ui::Text* txtName = nullptr;
  GameObject* objSelect = nullptr;
  ui::Image* img_progressFragment = nullptr;
  ui::Text* txt_progress = nullptr;
  std::array<std::string, 2> sprite_progress{"bar_fill_gold", "bar_fill_ki"};  // full, not full
  int index_fighter = 0;

  void Awake() override;
  void OnShow(int i);

 private:
  void Bind();
  bool bound_ = false;
};

}  // namespace ink
