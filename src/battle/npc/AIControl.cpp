#include "battle/npc/AIControl.h"

#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(AIControl);

void AIControl::ResetAlertData() {
  alertAtkCombo = alertAtkStrong = alertNormalMove = alertCounter = alertUltimateMove = false;
}

}  // namespace ink
