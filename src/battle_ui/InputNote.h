#pragma once
// Shows the special-move buttons as locked while their moves cannot be used.
// The lock is only a look: presses still reach the player's input. The fight
// announces the locks (BattleEvents::InputLocksChanged) when they change.
#include <string>

#include "battle/BattleEvents.h"
#include "platform/core/Singleton.h"

namespace ink {
namespace input {
class TouchButton;
}

struct LockInput {
  input::TouchButton* touchButtonSprite = nullptr;
  std::string spriteLock = "lock";
  std::string normalSprite;

  bool Enable() const;
  void Enable(bool value);
};

class InputNote : public SingletonMono<InputNote>, public BattleListener {
 public:
  LockInput lockUltra, lockBeam, lockKi, lockFlash;

  void Awake() override;
  void OnDestroy() override;
  void OnInputLocksChanged(const InputLocks& locks) override;
  // Binds the four buttons by node name below root (BtnUltra, BtnBeam, BtnKi, BtnTeleport).
  void BindButtons(GameObject* root);

 private:
  BattleSubscription subscription_;
};

}  // namespace ink
