#pragma once
// A fighter's HUD portrait: a head-and-shoulders crop of the fighter's own
// skeleton in its skin, on a backdrop in the skin's signature colour. Drawn by
// the skeleton renderer, so the portrait always matches the fighter on screen.
#include <memory>
#include <string>

#include "platform/ui/UIElement.h"

namespace ink::skel {
class Skeleton;
}

namespace ink {

class FighterPortrait : public ui::UIElement {
 public:
  bool faceLeft = false;  // the opponent's portrait looks toward the centre
  float zoom = 1.0f;      // 1: head and shoulders fill the box

  FighterPortrait();
  ~FighterPortrait() override;
  void Reflect(FieldVisitor& v) override;
  // False (the portrait stays as it was) when the skin or the skeleton is missing.
  bool SetSkin(const std::string& skinName);
  const std::string& skin() const { return skin_; }
  Color signature() const { return signature_; }
  void OnDraw(ui::UIDrawContext& ctx) override;

 private:
  std::unique_ptr<skel::Skeleton> skeleton_;
  std::string skin_, pending_;
  Color signature_ = Color::FromHex(0x3FA9FF);
};

}  // namespace ink
