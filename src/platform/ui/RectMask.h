#pragma once
// Clips its children to its own rect (a strip that slides inside a frame).
#include "platform/ui/UIElement.h"

namespace ink::ui {

class RectMask : public UIElement {
 public:
  bool clipsChildren() const override { return true; }
};

}  // namespace ink::ui
