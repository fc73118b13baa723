/*
 * Binds the close button, which has the default focus, to a handler that plays the back sound and
 * returns to the previous view behind the cover, passing SettingView along.
 */
#include "ui/views/CreditView.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "services/AudioManager.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(CreditView);

void CreditView::Awake() {
  if (bound_) return;
  bound_ = true;
  if (ui::Button* b = BindButton(
          "BtnClose", "OnBack", [this] { OnBack(); }, /*silent=*/true))
    b->defaultFocus = true;
}

void CreditView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  LoadUIView::Cover([] { ViewManager::SwitchPrevious(ViewIndex::SettingView); });
}

}  // namespace ink
