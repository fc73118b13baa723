#pragma once
// What the story's win and lose popups do alike: open the shop popup over the
// fight, and leave the fight for a menu screen once, after any interstitial.
#include "economy/PopupShop.h"
#include "data/ViewIds.h"

namespace ink {

class GameObject;

namespace result_popup {

void ShowShop(PopupShopParams::TypePopup panel);
// Does nothing while a leave is already under way (leaving is set on the first call).
void Leave(GameObject* popup, ViewIndex view, bool& leaving);

}  // namespace result_popup
}  // namespace ink
