#include "ui/views/HelpView.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "services/AudioManager.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(HelpView);

void HelpView::Awake() {
  if (bound_) return;
  bound_ = true;
  if (ui::Button* b = BindButton(
          "BtnClose", "OnBack", [this] { OnBack(); }, /*silent=*/true))
    b->defaultFocus = true;
}

void HelpView::OnBack() {
  // No cover: the page is also opened from the pause screen, which does not uncover.
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  ViewManager::SwitchPrevious(ViewIndex::MenuView);
}

}  // namespace ink
