/*
 * Finds the special-move buttons below its object and repaints them as locked or normal whenever
 * the fight announces new locks.
 */
#include "battle_ui/InputNote.h"

#include "battle_ui/UiFind.h"
#include "platform/input/TouchControls.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(InputNote);

bool LockInput::Enable() const { return touchButtonSprite && touchButtonSprite->locked; }

void LockInput::Enable(bool value) {
  if (!touchButtonSprite) return;
  // Filled only while empty, so the unlocked look saved by BindButtons is not replaced on later
  // lock changes.
  if (normalSprite.empty()) normalSprite = touchButtonSprite->normalSprite;
  touchButtonSprite->lockSprite = spriteLock;
  touchButtonSprite->SetLocked(value);
}

void InputNote::Awake() {
  // Buttons are bound before subscribing, so an announcement finds them in place.
  BindButtons(gameObject());
  subscription_.Start(engine(), this);
}

void InputNote::OnDestroy() { subscription_.Reset(); }

void InputNote::BindButtons(GameObject* root) {
  auto bind = [&](LockInput& l, const char* node) {
    // A missing node leaves the pointer null; both Enable overloads check for that.
    l.touchButtonSprite = ui_find::Get<input::TouchButton>(root, node);
    if (l.touchButtonSprite) l.normalSprite = l.touchButtonSprite->normalSprite;
  };
  bind(lockUltra, "BtnUltra");
  bind(lockBeam, "BtnBeam");
  bind(lockKi, "BtnKi");
  bind(lockFlash, "BtnTeleport");
}

void InputNote::OnInputLocksChanged(const InputLocks& locks) {
  lockUltra.Enable(locks.ultra);
  lockBeam.Enable(locks.beam);
  lockKi.Enable(locks.ki);
  lockFlash.Enable(locks.teleport);
}

}  // namespace ink
