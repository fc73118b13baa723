#pragma once
// An aura drawn inside a UI canvas, in the hierarchy's draw order: the flames
// stand on the bottom edge of the node's rect and reach to its top. Menus put
// one behind a hero's figure (its rank aura). Runs on real time.
#include "platform/fx/AuraFx.h"
#include "platform/ui/UIElement.h"

namespace ink::fx {

class UiAura : public ui::UIElement {
 public:
  AuraLook look;
  float alpha = 1;  // fades the whole aura (0 hides it)

  UiAura() { raycastTarget = false; }
  void Reflect(FieldVisitor& v) override;
  void Update() override;
  void OnDraw(ui::UIDrawContext& ctx) override;

 private:
  float t_ = 0;
};

}  // namespace ink::fx
