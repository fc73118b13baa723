#pragma once
// The animated backdrop behind the menu views: the menu picture with a slow
// glow and ink motes drifting up ("menu"), or the same dimmed behind busier
// screens ("plain"). Views pick theirs before they walk in; the change fades.
#include <array>
#include <string>

#include "platform/ui/UIElement.h"

namespace ink {

class MenuBackdrop : public ui::UIElement {
 public:
  std::string sprite = "bg_menu";
  std::string style = "menu";
  // The breathing glow (where across the screen, 0..1) and the drifting motes.
  Color glowColor = Color::FromHex(0x3FA9FF);
  float glowX = 0.3f;
  Color moteColor = Color::FromHex(0x8FD8FF);

  // Sets the style of the scene's backdrop (when there is one).
  static void Show(const std::string& style);

  MenuBackdrop() { raycastTarget = false; }
  void Reflect(FieldVisitor& v) override;
  void Update() override;
  void OnDraw(ui::UIDrawContext& ctx) override;

 private:
  float dim_ = 0, dimTarget_ = 0;
  float t_ = 0;
  struct Mote {
    float x, y, r, speed, phase;
  };
  std::array<Mote, 36> motes_{};
  bool seeded_ = false;
};

}  // namespace ink
