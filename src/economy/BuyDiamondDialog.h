#pragma once
// A plain notice dialog of the shop: its OK button (BtnOk) clicks and hides it.
#include "ui/BaseDialog.h"

namespace ink {

class BuyDiamondDialog : public BaseDialog {
 public:
  void Awake() override;
  void OnOK();
};

}  // namespace ink
