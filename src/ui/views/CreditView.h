#pragma once
// The credits page, opened from the settings.
#include "ui/ShellView.h"

namespace ink {

class CreditView : public ShellView {
 public:
  void Awake() override;
  void OnBack() override;

 private:
  bool bound_ = false;
};

}  // namespace ink
