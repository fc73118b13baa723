/*
 * Fires a KI blast on one clock. Start pays the cost and clears the flags, ExcuseState spawns the
 * particle effect and the projectile once each when their times have passed, and after endTime the
 * side decides what follows. The hand flips both on exit and in ResetMove, so successive blasts
 * alternate.
 */
#include "battle/states/NormalMoveState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"
#include "battle/skills/BaseSkill.h"
#include "platform/core/GameObject.h"

namespace ink {

void NormalMoveState::LoadData() {
  stateData = _parent->currentPowerData().normalMoveData;
  _parent->RegisterFx(stateData.projectile.prefab, 5);
  _parent->RegisterFx(stateData.particleFx.prefab, 3);
}

bool NormalMoveState::CanEnterState() { return _parent->KI() >= stateData.kiCost; }

void NormalMoveState::Start(const std::string& anim) {
  // Nothing is checked here: CanEnterState covers entry, while a repeat through ResetMove needs
  // its KI checked by the caller.
  _parent->SetKI(_parent->KI() - stateData.kiCost);
  _parent->ForceFacingEnemy();
  _parent->PlaySound(SoundIndex::NORMAL_SKILL);
  _parent->PlayAnimation(anim);
  _runStateTime = 0;
  isSpawnParticle = isSpawnProjectile = false;
  isThought = false;
}

void NormalMoveState::EnterState() { Start(isLeftHand ? stateData.anim0 : stateData.anim1); }

void NormalMoveState::ResetMove() {
  isLeftHand = !isLeftHand;
  // A repeat uses these fixed animations, whereas entry takes them from the power's data.
  Start(isLeftHand ? "Normal_Skill_0" : "Normal_Skill_1");
}

void NormalMoveState::ExcuseState() {
  BaseCharacter* p = _parent;
  // The clock advances once per frame, either before or after the spawn checks. With
  // blastSpawnsLate the checks see the previous frame's time, so the same blast leaves one frame
  // later.
  if (!variant().blastSpawnsLate) _runStateTime += dt();
  if (!isSpawnParticle && _runStateTime > stateData.particleFx.timeCreate) {
    isSpawnParticle = true;
    p->SpawnFx(stateData.particleFx.prefab, p->CalculatorSpawnPosition(stateData.particleFx.offset),
               p->GetOpDirection());
  }
  if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
    isSpawnProjectile = true;
    GameObject* go = p->SpawnFx(stateData.projectile.prefab, p->CalculatorSpawnPosition(stateData.projectile.offset),
                                p->GetOpDirection());
    if (auto* s = go ? go->GetComponent<BaseSkill>() : nullptr) s->StartSkill(p);  // the skill traces itself
  }
  if (variant().blastSpawnsLate) _runStateTime += dt();
}

void NormalMoveState::CheckNextState() {
  // Holds on each frame past endTime until the blast restarts or the state is left, so the side
  // can be called repeatedly.
  if (_runStateTime > stateData.endTime) side().NormalMoveEnded(*this);
}

void NormalMoveState::ExitState() { isLeftHand = !isLeftHand; }

}  // namespace ink
