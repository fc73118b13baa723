#pragma once
// The selected hero standing large on the main menu: its stick figure in its
// skin, idling in the pose of its rank, with its aura and a ground shadow.
#include <memory>
#include <string>

#include "platform/ui/UIElement.h"

namespace ink::skel {
class AnimationState;
class Skeleton;
}  // namespace ink::skel

namespace ink {

class HeroFigure : public ui::UIElement {
 public:
  float height = 1.0f;  // of the box the figure's height fills
  bool faceLeft = false;
  // 0: as the skin draws it; 1: a dark silhouette (a rank not reached yet).
  float dim = 0;
  // Set from a template: shown from the first frame (code may Set another).
  std::string skinName, idleName;

  HeroFigure();
  ~HeroFigure() override;
  void Reflect(FieldVisitor& v) override;
  // Skin and idle animation ("idle_rank_B"; falls back to the plain idle).
  // False (the figure stays as it was) when the skin is unknown.
  bool Set(const std::string& skin, const std::string& idle);
  const std::string& skin() const { return skin_; }
  Color signature() const { return signature_; }
  void Update() override;
  void OnDraw(ui::UIDrawContext& ctx) override;

 private:
  std::unique_ptr<skel::Skeleton> skeleton_;
  std::unique_ptr<skel::AnimationState> anim_;
  std::string skin_;
  Color signature_ = Color::FromHex(0x3FA9FF);
};

}  // namespace ink
