#pragma once
// The lose popup of a story fight: replay the level (same opponent), go home,
// or upgrade a hero in the hero shop (marked when an upgrade or unlock is
// affordable). A lost fight records nothing.
#include "data/ViewIds.h"
#include "ui/ResultPopup.h"

namespace ink {
namespace ui {
class Text;
}  // namespace ui

class PopupLose : public ResultPopup {
 public:
  ui::Text* txtCoin = nullptr;
  ui::Text* txtDiamond = nullptr;
  GameObject* noteSpin = nullptr;
  GameObject* noteUpgrade = nullptr;

  void Awake() override;
  void Update() override;
  void Show() override;
  void OnHome();
  void OnReplay();
  void OnUpgrade();
  // Whether some hero can be upgraded or unlocked with what the player holds.
  static bool AnyUpgrade();

 private:
  void Bind();
  void Leave(ViewIndex view);
  bool bound_ = false;
  bool leaving_ = false;
};

}  // namespace ink
