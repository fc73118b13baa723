#pragma once
// Base of the win, lose and revive popups that the view manager keeps as copies.
#include "platform/core/Component.h"

namespace ink {

class ResultPopup : public Component {
 public:
  virtual void Show() {}    // win and lose
  virtual void OnShow() {}  // revive
};

}  // namespace ink
