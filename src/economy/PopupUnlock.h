#pragma once
// The hero-unlock popup of the daily gift: the drawn hero is unlocked, stored
// and chosen as the player's hero, and shown with its name. Also the draws
// the gift uses: a still locked hero by the unlock weights, or, once every
// hero is unlocked, any hero by the card weights. Nodes: imgHero, txtName, btnBack.
#include <memory>

#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui

struct PopupUnlockParams : DialogParams {
  int ID = 0;
};

// A locked hero by the unlock weights; -1 when every hero is unlocked.
int RandomHeroUnlock();
// An unlocked hero by the card weights (hero 0 when none has a weight).
int RandomUnlockedHero();

class PopupUnlock : public BaseDialog {
 public:
  int ID = 0;
  ui::Image* imgHero = nullptr;
  ui::Text* txtName = nullptr;

  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void WalkIn() override;
  void OnBack();
};

}  // namespace ink
