#pragma once
// Fades and gates a subtree: alpha multiplies down the hierarchy; a group that
// does not block raycasts lets pointers through its whole subtree; a group
// that is not interactable still catches pointers but its widgets ignore them.
#include "platform/core/Component.h"

namespace ink::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace ink::ui
