#include "ui/BaseDialog.h"

#include "platform/core/GameObject.h"
#include "ui/DialogManager.h"
#include "ui/View.h"
#include "ui/dialogs/ShopPopupFrame.h"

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

namespace {
void ShowShop(ShopFrameParams::Panel panel) {
  auto p = std::make_shared<ShopFrameParams>();
  p->targetPanel = panel;
  DialogManager::Show(DialogIndex::PopupShop, p);
}
}  // namespace

void View::OnShowChest() { ShowShop(ShopFrameParams::Panel::CHEST); }
void View::OnShowCoinPacks() { ShowShop(ShopFrameParams::Panel::COINS); }
void View::OnShowGemPacks() { ShowShop(ShopFrameParams::Panel::GEMS); }

}  // namespace ink
