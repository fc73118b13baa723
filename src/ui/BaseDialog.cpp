#include "ui/BaseDialog.h"

#include "platform/core/GameObject.h"
#include "ui/View.h"

namespace ink {

void BaseDialog::AddOnClose(std::function<void()> fn) {
  if (!fn) return;
  if (!onClose) {
    onClose = std::move(fn);
    return;
  }
  onClose = [prev = std::move(onClose), next = std::move(fn)] {
    prev();
    next();
  };
}

void BaseDialog::Awake() { contentRect = transform()->Find("Content"); }

void BaseDialog::OnDisable() {
  isShow = false;
  if (onClose) {
    auto fn = onClose;  // the callback may show another dialog, reusing this one
    fn();
  }
}

void View::OnShowChest() {}
void View::OnShowCoinPacks() {}
void View::OnShowGemPacks() {}

}  // namespace ink
