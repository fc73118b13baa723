#pragma once
// The shop popup's frame: tabs with their panels, the coin and gem balances,
// and a badge per tab that marks something free to collect. Panel i is the
// node "Panel<i>", its tab the toggle "Tab<i>" (caption child "Label"); a tab
// without a panel in the template is left out.
#include <array>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Text;
class Toggle;
}  // namespace ui

struct PopupShopParams : DialogParams {
  enum class TypePopup { GEMS = 1, COINS = 2, CHEST = 3 };
  TypePopup targetPanel = TypePopup::COINS;
};

class PopupShop : public BaseDialog {
 public:
  static constexpr int kPanels = 4;  // index 0 is not used

  ui::Text* txtTitle = nullptr;
  GameObject* objGemsNote = nullptr;
  GameObject* objCoinsNote = nullptr;
  GameObject* objChestNote = nullptr;
  std::array<ui::Text*, kPanels> txtNameTabs{};
  std::array<Color, 2> colorsNameTab{Color::FromHex(0xFFFFFF), Color::FromHex(0xB8C2D8)};
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;
  std::array<GameObject*, kPanels> panels{};
  std::array<ui::Toggle*, kPanels> toggles{};
  std::array<std::string, kPanels> nameTab{"", "GEM", "COIN", "CHEST"};
  int startingPanel = 2;
  int targetPanel = 2;

  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void WalkIn() override;
  void WalkOut() override;
  void OnDisable() override;

  void GoToPanel(int panelNumber);
  void ShowCoin();
  void Back();

 private:
  void Paint(int selected);
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
  bool painting_ = false;
  void Unsubscribe();
};

}  // namespace ink
