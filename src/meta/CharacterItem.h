#pragma once
// One hero card of the hero lists outside the shop (the story's hero picker,
// the arcade and versus screens): portrait on its rank's card, rank badge, a
// lock while the hero is locked and a mark while it is chosen. Widgets bound by
// node name: img_fighter, imgBackground, imgRank, objLock, objActive, btnSelect.
#include <string>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class CharacterItem : public Component {
 public:
  ui::Image* img_fighter = nullptr;
  ui::Image* imgBackground = nullptr;
  ui::Image* imgRank = nullptr;
  GameObject* objLock = nullptr;
  GameObject* objActive = nullptr;
  ui::Button* btnSelect = nullptr;
  ui::Text* txtName = nullptr;  // optional
  int fighterIndex = 0;
  std::string _name;

  void Awake() override;
  void ShowData(int idHero);
  void SetChoosed(bool isChoosed);

 private:
  void Bind();
  bool bound_ = false;
};

}  // namespace ink
