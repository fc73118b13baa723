/*
 * Connects the BtnOk button to OnOK, which plays the click sound and hides the dialog; a template
 * without that button just gets no listener, and no balance changes here.
 */
#include "economy/BuyDiamondDialog.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "services/AudioManager.h"
#include "platform/ui/UiFind.h"
#include "ui/DialogManager.h"

namespace ink {

REGISTER_COMPONENT(BuyDiamondDialog);

void BuyDiamondDialog::Awake() {
  BaseDialog::Awake();
  if (auto* ok = ui_find::Get<ui::Button>(gameObject(), "BtnOk")) {
    ok->action = "OnOK";
    ok->AddListener([this] { OnOK(); });
  }
}

void BuyDiamondDialog::OnOK() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide(this);
}

}  // namespace ink
