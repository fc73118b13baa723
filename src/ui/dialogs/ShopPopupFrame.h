#pragma once
// A stand-in frame of the shop popup (DialogIndex::PopupShop): its title, the
// coin and gem balances and the gem, coin and chest tabs (toggles "Tab1".."Tab3"
// over panels "Panel1".."Panel3"), opened on the panel asked for. The panels
// hold no offers yet; the economy's shop popup replaces this frame.
#include <array>
#include <memory>

#include "platform/core/Event.h"
#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Text;
class Toggle;
}  // namespace ui

struct ShopFrameParams : DialogParams {
  enum class Panel { GEMS = 1, COINS = 2, CHEST = 3 };
  Panel targetPanel = Panel::COINS;
};

class ShopPopupFrame : public BaseDialog {
 public:
  static constexpr int kPanels = 4;  // index 0 is not used
  std::array<GameObject*, kPanels> panels{};
  std::array<ui::Toggle*, kPanels> toggles{};
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;
  int shownPanel = 2;

  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void WalkIn() override;
  void OnDisable() override;
  void GoToPanel(int panel);

 private:
  void ShowBalances();
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
