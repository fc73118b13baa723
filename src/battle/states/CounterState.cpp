/*
 * Runs a counter in two phases on one clock: a lunge that waits to be hit, then a timed release of
 * projectiles and effects. ReloadState makes the switch by setting counterActive and restarting
 * _runStateTime, so spawn times and counterTime count from the catch. CheckNextState reports a
 * miss or an end to the side according to the phase.
 */
#include "battle/states/CounterState.h"

#include "battle/BaseCharacter.h"
#include "battle/fighter/FighterSide.h"
#include "battle/skills/BaseSkill.h"
#include "platform/core/GameObject.h"

namespace ink {

void CounterState::LoadData() {
  stateData = _parent->currentPowerData().counterStateData;
  for (const auto& p : stateData.particleFx) _parent->RegisterFx(p.prefab, 1);
  for (const auto& p : stateData.projectile) _parent->RegisterFx(p.prefab, 1);
}

void CounterState::EnterState() {
  _parent->canCounterAtk = true;
  _parent->PlayAnimation("Counter_prepare");
  Ghost(true);
  _parent->PlaySound(SoundIndex::COUNTER);
  _runStateTime = 0;
  counterActive = false;
  spawnProjectileIndex = spawnFXIndex = 0;
  _counterSpeed = stateData.spd;
  _counterDirection = _parent->GetAtkDirection();
}

void CounterState::ReloadState(const ReloadStateParam* reloadData) {
  // Only the empty message of a caught hit fires the counter: the attacker's
  // "blocked" or "landed" of its own lunge is not a catch.
  if (reloadData) return;
  // With this variant a second catch changes nothing; without it, each catch restarts the clock
  // while the spawn indices stay where they are.
  if (variant().counterCatchesOnce && counterActive) return;
  _runStateTime = 0;
  counterActive = true;
  _parent->PlayAnimation("Push");
  Ghost(false);
  _parent->ForceFacingEnemy();
}

void CounterState::ExcuseState() {
  BaseCharacter* p = _parent;
  if (!counterActive) {
    if (_runStateTime < stateData.moveTime) {
      p->MoveAttackBy(Step(_counterDirection, _counterSpeed));
      // Friction is a factor for each frame here: a speed of 100 with 0.9 goes to 90, then 81. The
      // combo lunge subtracts friction * dt instead.
      _counterSpeed *= stateData.friction;
    } else {
      Ghost(false);
    }
  } else {
    auto spawn = [p](const TimedSpawn& e, bool skill) {
      GameObject* go = p->SpawnFx(e.prefab, p->CalculatorSpawnPosition(e.offset), p->GetAtkDirection());
      // Particle effects stop here; only a projectile that was really spawned has its skill
      // started, with this fighter as owner.
      if (!skill || !go) return;
      if (auto* s = go->GetComponent<BaseSkill>()) s->StartSkill(p);  // the skill traces itself
    };
    auto due = [this](float at) { return Due(_runStateTime, at); };
    RunSpawnList(stateData.projectile, spawnProjectileIndex, due, [&](const Projectile& e) { spawn(e, true); });
    RunSpawnList(stateData.particleFx, spawnFXIndex, due, [&](const ParticleEffect& e) { spawn(e, false); });
  }
  _runStateTime += dt();
}

void CounterState::CheckNextState() {
  if (!counterActive) {
    if (_runStateTime > stateData.endTime) side().CounterMissed(*this);
  } else if (_runStateTime > stateData.counterTime) {
    side().CounterEnded(*this);
  }
}

void CounterState::ExitState() {
  // Lowered on exit and not at the catch, so it stays up through both phases.
  _parent->canCounterAtk = false;
  Ghost(false);
}

}  // namespace ink
