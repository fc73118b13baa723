/*
 * Teleports the fighter beside its opponent and strikes, all on one clock. ExcuseState waits for
 * waitTime, then moves and picks the strike once, guarded by isAtk. CheckNextState ends the task
 * after endTime and until then lets the side decide, which may start the teleport over.
 */
#include "battle/states/DashState.h"

#include <algorithm>
#include <cmath>

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"
#include "platform/core/GameObject.h"

namespace ink {

void DashState::LoadData() { stateData = _parent->currentPowerData().dashStateData; }

bool DashState::CanEnterState() {
  if (_parent->KI() < stateData.kiCost) return false;
  // When the side demands an opening, an opponent must exist and have canBeDashAtk set, as a beam
  // charge or a hard knock-back sets it.
  return !side().DashNeedsOpening() || (_parent->oppenent && _parent->oppenent->canBeDashAtk);
}

void DashState::EnterState() { ResetDash(); }

void DashState::ResetDash() {
  _parent->PlayAnimation("Teleport");
  isAtk = false;
  _runStateTime = 0;
  _parent->PlaySound(SoundIndex::TELEPORT);
  // The cost is taken without a check here, so the KI has to be checked before a repeat.
  _parent->SetKI(_parent->KI() - stateData.kiCost);
}

void DashState::ExcuseState() {
  BaseCharacter* p = _parent;
  if (!isAtk && Due(_runStateTime, stateData.waitTime) && p->oppenent) {
    const Vector3 op = p->oppenent->transform()->position();
    const Vector2 offset = p->CalDashPosition({op.x, op.y});
    const Vector3 here = p->transform()->position();
    if (variant().teleportThroughMover) {
      p->MoveBy({op.x + offset.x - here.x, op.y + offset.y - here.y});
      p->ForceFacingEnemy();
    } else {
      // Our fighters stand on their feet: a point below the ground would sink the body into it.
      p->transform()->SetPosition({op.x + offset.x, std::max(op.y + offset.y, p->arenaGround()), here.z});
      p->UpdateFacingEnemy();
    }
    const char* anim;
    // The larger axis picks the strike: offset (12, 16) is mostly upward and gives Atk_Combo_4,
    // (16, -12) gives Atk_Combo_5.
    if (std::abs(offset.x) <= std::abs(offset.y)) anim = offset.y > 0 ? "Atk_Combo_4" : "Atk_Combo_1";
    else anim = offset.x > 0 ? "Atk_Combo_5" : "Atk_Combo_1";
    p->PlayAnimation(anim);
    isAtk = true;
  }
  _runStateTime += dt();
}

void DashState::CheckNextState() {
  if (_runStateTime > stateData.endTime) side().EndTask();
  else side().Dash(*this);
}

}  // namespace ink
