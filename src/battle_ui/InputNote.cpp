#include "battle_ui/InputNote.h"

#include "battle/InGameManager.h"
#include "battle/player/PlayerControl.h"
#include "battle_ui/UiFind.h"
#include "platform/input/TouchControls.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(InputNote);

bool LockInput::Enable() const { return touchButtonSprite && touchButtonSprite->locked; }

void LockInput::Enable(bool value) {
  if (!touchButtonSprite) return;
  if (normalSprite.empty()) normalSprite = touchButtonSprite->normalSprite;
  touchButtonSprite->lockSprite = spriteLock;
  touchButtonSprite->SetLocked(value);
}

void InputNote::Awake() { BindButtons(gameObject()); }

void InputNote::BindButtons(GameObject* root) {
  auto bind = [&](LockInput& l, const char* node) {
    l.touchButtonSprite = ui_find::Get<input::TouchButton>(root, node);
    if (l.touchButtonSprite) l.normalSprite = l.touchButtonSprite->normalSprite;
  };
  bind(lockUltra, "BtnUltra");
  bind(lockBeam, "BtnBeam");
  bind(lockKi, "BtnKi");
  bind(lockFlash, "BtnTeleport");
}

void InputNote::LateUpdate() {
  InGameManager* battle = InGameManager::Find();
  PlayerControl* p = battle ? battle->Player() : nullptr;
  if (!p || !p->idleState) return;
  auto can = [](const auto& s) { return s && s->CanEnterState(); };
  lockUltra.Enable(!can(p->ultraMoveState));
  lockBeam.Enable(!can(p->ultimateMoveState));
  lockKi.Enable(!can(p->normalMoveState));
  lockFlash.Enable(!can(p->dashState));
}

}  // namespace ink
