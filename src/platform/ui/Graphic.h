#pragma once
// A UI element that paints: a colour and, by default, a pointer target.
// Selectables tint it for their hover/pressed/disabled looks.
#include "platform/ui/UIElement.h"

namespace ink::ui {

class Graphic : public UIElement {
 public:
  Color color = Color::White();
  Color stateTint = Color::White();  // set by a Selectable; not authored
  Graphic() { raycastTarget = true; }
  void Reflect(FieldVisitor& v) override;
  Color effectiveColor() const { return color * stateTint; }
};

}  // namespace ink::ui
