#pragma once
// The boosters before a story fight: power, HP and KI, each switched on for the
// next fight by a rewarded video; and the fight button, which starts the level
// chosen on the map, the next level after a win, or the same level again.
#include <array>
#include <memory>

#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Image;
}  // namespace ui

struct BoosterDialogParams : DialogParams {
  enum class EType { WORLDMAP = 0, REPLAY = 1, NEXT = 2 };
  EType eType = EType::WORLDMAP;
  GameObject* objDestroy = nullptr;  // the result popup that opened the dialog
  bool isBackToWorldMap = false;
  int PrevLevel = 0;
  int PrevMap = 0;
};

class BoosterDialog : public BaseDialog {
 public:
  std::array<GameObject*, 3> objButtons{};
  std::array<GameObject*, 3> objTicks{};
  std::array<ui::Image*, 3> img_icon{};

  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void AdsBoost(int boostType);
  void OnNext();
  void OnBack();
  // Whether booster k (0 power, 1 HP, 2 KI) is on.
  static bool BoostOn(int k);

 private:
  void Redraw();
  void Go();
  std::shared_ptr<BoosterDialogParams> _params;
  bool bound_ = false;
  bool going_ = false;
};

}  // namespace ink
