#pragma once
// The opponent's task-based AI.
// Stub: keeps the alerts the player's fighter raises for one frame and takes no
// action, so the opponent stays in the state the battle driver puts it in.
#include "platform/core/Component.h"

namespace ink {

class AIControl : public Component {
 public:
  void InitData() { initialised = true; }
  void ResetAlertData();

  void IdleStateThinking() {}
  void MoveStateThinking() {}
  void ChargeEnergyStateThinking(bool /*isMaxKi*/) {}

  bool initialised = false;
  bool alertAtkCombo = false;
  bool alertAtkStrong = false;
  bool alertNormalMove = false;
  bool alertCounter = false;
  bool alertUltimateMove = false;
  int alertsRaised = 0;  // every AlertAI call, kept across frames
};

}  // namespace ink
