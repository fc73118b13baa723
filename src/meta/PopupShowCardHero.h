#pragma once
// The hero-card reward: a face-down card turns over, shows the hero and how
// many cards, and grants them as it does; a video may double them. A tap on
// OK closes the dialog once the card has turned.
#include <memory>

#include "platform/core/Sequence.h"
#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

struct PopupShowCardHeroParams : DialogParams {
  int ID = 0;     // hero index
  int value = 0;  // cards
  bool isX2 = false;
};

class PopupShowCardHero : public BaseDialog {
 public:
  static constexpr float kRevealSeconds = 0.6f;
  ui::Button* btnClose = nullptr;
  ui::Button* btnVideoX2 = nullptr;
  GameObject* objTaptap = nullptr;
  GameObject* objBack = nullptr;
  ui::Image* imgFace = nullptr;
  ui::Text* txtValue = nullptr;
  ui::Text* txtName = nullptr;
  bool isReadyClose = false;

  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void OnVideoX2();
  void OnClose();
  // Cards granted by this showing so far.
  int granted() const { return granted_; }

 private:
  Sequence Reveal();
  void Grant(int value);
  std::shared_ptr<PopupShowCardHeroParams> _params;
  SequenceHandle reveal_;
  int granted_ = 0;
  bool bound_ = false;
};

}  // namespace ink
