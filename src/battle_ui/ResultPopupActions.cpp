/*
 * Plays the click and opens the shop on the requested panel, or leaves the fight by way of an
 * interstitial.
 */
#include "battle_ui/ResultPopupActions.h"

#include <memory>

#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "platform/core/GameObject.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"

namespace ink::result_popup {

void ShowShop(PopupShopParams::TypePopup panel) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  auto p = std::make_shared<PopupShopParams>();
  p->targetPanel = panel;
  DialogManager::Show(DialogIndex::PopupShop, p);
}

void Leave(GameObject* popup, ViewIndex view, bool& leaving) {
  if (leaving) return;
  leaving = true;
  // The switch to the menu happens in the ad's callback, whatever its ShowResult. popup is
  // captured as a raw pointer, so it must still exist then.
  AdsController::Instance()->ShowInterstitialAd([popup, view](ShowResult) {
    GameManager::I()->ClearToMenu(view, nullptr);
    popup->SetActive(false);
    if (InGameManager* battle = InGameManager::Find()) battle->ChangeScene();
  });
}

}  // namespace ink::result_popup
