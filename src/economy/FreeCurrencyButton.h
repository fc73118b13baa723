#pragma once
// The main menu's free coins and gems: every six hours the button lights its
// badge and pays a free prize of coins and one of gems (each through the prize
// dialog, with its multiplier video), restarting the two six-hour timers, which
// book their reminders. Nodes: objFreeCurrencyNote (the badge), txtFreeCurrency.
#include <memory>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Text;
}

class FreeCurrencyButton : public Component {
 public:
  int freeCoinsBase = 500;   // coins on map 0 ...
  int freeCoinsPerMap = 500;  // ... and this much more per story map reached
  int freeGems = 10;

  GameObject* objFreeCurrencyNote = nullptr;
  ui::Text* txtFreeCurrency = nullptr;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // Either prize can be collected now.
  static bool IsReady();
  int FreeCoins() const;
  void OnFreeCurrency();

 private:
  void ShowGems();
  bool gemsPending_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ink
