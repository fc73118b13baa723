/*
 * Runs a dialog's chained close actions on deactivation, and opens the shop popup at a chosen
 * panel for views.
 */
#include "ui/BaseDialog.h"

#include "platform/core/GameObject.h"
#include "economy/PopupShop.h"
#include "ui/DialogManager.h"
#include "ui/View.h"

namespace ink {

void BaseDialog::AddOnClose(std::function<void()> fn) {
  if (!fn) return;
  if (!onClose) {
    onClose = std::move(fn);
    return;
  }
  // The earlier chain moves into the new closure, so actions run in the order they were added: A,
  // then B, then C.
  onClose = [prev = std::move(onClose), next = std::move(fn)] {
    prev();
    next();
  };
}

void BaseDialog::Awake() { contentRect = transform()->Find("Content"); }

void BaseDialog::OnDisable() {
  // Cleared before the callbacks, so they already see this dialog as closed.
  isShow = false;
  if (onClose) {
    auto fn = onClose;  // the callback may show another dialog, reusing this one
    fn();
  }
}

namespace {
void ShowShop(PopupShopParams::TypePopup panel) {
  auto p = std::make_shared<PopupShopParams>();
  p->targetPanel = panel;
  DialogManager::Show(DialogIndex::PopupShop, p);
}
}  // namespace

void View::OnShowChest() { ShowShop(PopupShopParams::TypePopup::CHEST); }
void View::OnShowCoinPacks() { ShowShop(PopupShopParams::TypePopup::COINS); }
void View::OnShowGemPacks() { ShowShop(PopupShopParams::TypePopup::GEMS); }

}  // namespace ink
