#pragma once
// The payoff of a landed ultra: a band in the attacker's signature colour
// sweeps across the upper screen with the attacker's face, its name and
// "ULTRA!", holds a moment and sweeps out. Pure presentation: it never touches
// the fight or its clock.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UIElement.h"

namespace ink {

namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
class BaseCharacter;
class FighterPortrait;

class UltraCutIn : public ui::UIElement {
 public:
  float duration = 1.2f;  // seconds on screen, sweeps included
  float sweep = 0.16f;    // seconds of each sweep, in and out

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDraw(ui::UIDrawContext& ctx) override;

  // Shows the cut-in for the attacker (its skin, name and colour); from the
  // left for the player, from the right for the opponent.
  void Show(const BaseCharacter& attacker, bool fromLeft);
  void Show(const std::string& skin, const std::string& name, Color color, bool fromLeft);
  bool playing() const { return t_ >= 0; }
  Color color() const { return color_; }
  bool fromLeft() const { return fromLeft_; }
  // Advances the cut-in by dt seconds (Update does, on unscaled time).
  void Step(float dt);

 private:
  void Bind();
  void Place();
  FighterPortrait* portrait_ = nullptr;
  ui::Text* title_ = nullptr;
  ui::Text* name_ = nullptr;
  ui::CanvasGroup* group_ = nullptr;
  float t_ = -1;
  bool fromLeft_ = true;
  bool bound_ = false;
  Color color_ = Color::FromHex(0xFFC83D);
};

}  // namespace ink
