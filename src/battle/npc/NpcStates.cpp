/*
 * Runs the opponent's fighter through its states: moving, dashing, blocking, charging, attacking,
 * being hit, dying and winning. LoadData copies the current power level's record, EnterState
 * resets timers and flags, ExcuseState moves and spawns by the run timer, and CheckNextState
 * compares that timer with the record to leave the state or ask the AIControl. ReloadState carries
 * an event, such as a landed blow or a beam clash, into a state that is already running. Attack
 * states ask the AI once per stage by means of a flag, and ExitState undoes what other code can
 * see, such as auras, ghost trail and openings, because a hit can end a state at any point.
 */
#include "battle/npc/NpcStates.h"

#include "battle/MapInfo.h"
#include "battle/fighter/FighterMoveController2D.h"

#include <cmath>

#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/GhostEffect.h"
#include "battle/npc/AIControl.h"
#include "battle/npc/NpcControl.h"
#include "battle/skills/BaseSkill.h"
#include "battle_ui/InGameGUI.h"
#include "data/ContentResources.h"
#include "data/GameConfig.h"
#include "data/ReloadStateParam.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

namespace {
// The factor is held to 0..1, so a long frame lands on the target instead of passing it. With dt
// 0.05 and a factor of 10, half of the gap closes; with dt 0.2 the product is 2 and is cut to 1.
float Lerp(float a, float b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}

void Ghost(NpcControl* p, bool on) {
  if (!p->ghostEffect) return;
  if (on) p->ghostEffect->RunGhostFx();  // colour: the power data's ghostColor
  else p->ghostEffect->StopGhostFx();
}

// Angle in degrees from the positive x axis, counted towards positive y: (0, 1) gives 90 and (-1,
// 0) gives 180.
float Deg(Vector2 dir) { return std::atan2(dir.y, dir.x) * kRad2Deg; }

// An effect or skill object from the effect pool, when its template exists.
// Skill templates arrive with the skills; until then a move still runs its
// animation, timing and KI cost, only without the object.
GameObject* SpawnFx(NpcControl* p, const std::string& prefab, Vector3 at, float rotation) {
  if (prefab.empty()) return nullptr;
  SpawnPool* pool = Pools().FindPool(GameConfig::EFFECT_POOL_NAME);
  if (!pool) return nullptr;
  if (!pool->HasTemplate(prefab) && !ContentResources(p->engine()).Exists(prefab)) return nullptr;
  return pool->Spawn(prefab, at, rotation);
}

// A spawned skill object starts acting for its owner; nullptr for plain effects.
BaseSkill* StartSkillOf(GameObject* go, NpcControl* owner) {
  BaseSkill* s = go ? go->GetComponent<BaseSkill>() : nullptr;
  if (s) s->StartSkill(owner);
  return s;
}

// Accepts null and objects that are no longer out of the pool, so an effect that has already gone
// back is not returned twice.
void Despawn(GameObject* go) {
  if (!go) return;
  if (SpawnPool* pool = Pools().FindPool(GameConfig::EFFECT_POOL_NAME))
    if (pool->IsSpawned(go)) pool->Despawn(go);
}

// Does nothing for a template the pool already has, so LoadData can run again after a level change
// without adding it twice.
void RegisterFx(NpcControl* p, const std::string& prefab, int preload) {
  if (prefab.empty()) return;
  SpawnPool* pool = Pools().FindPool(GameConfig::EFFECT_POOL_NAME);
  if (pool && !pool->HasTemplate(prefab) && ContentResources(p->engine()).Exists(prefab)) pool->AddTemplate(prefab, preload);
}
}  // namespace

float NpcState::Dt() const { return _parent->engine().time().deltaTime; }

// ---- idle
void NPCIdleState::EnterState() { _parent->PlayAnimation("idle_3_1"); }
void NPCIdleState::ExcuseState() { _parent->UpdateFacingEnemy(); }
void NPCIdleState::CheckNextState() {
  if (_parent->aiControl) _parent->aiControl->IdleStateThinking();
}

// ---- move
void NPCMoveState::LoadData() {
  moveSpeed = Vector2{_parent->getMoveSpeed_X_NPC(), _parent->getMoveSpeed_Y_NPC()};
}

void NPCMoveState::ExcuseState() {
  const float dt = Dt();
  const Vector2 d = moveDirection, s = moveSpeed, o = _parent->GetOpDirection();
  const float k = smoothedMovementFactor;
  _velocity.x = Lerp(_velocity.x, d.x * s.x, dt * k);
  // Moving vertically towards the other fighter's side gets 50 extra speed: with a vertical speed
  // of 200 it climbs at 250 to a player above and at 200 away from one below. On equal height
  // there is no bonus.
  const bool sameSign = (o.y < 0 && d.y < 0) || (o.y > 0 && d.y > 0);
  _velocity.y = Lerp(_velocity.y, d.y * (sameSign ? s.y + 50 : s.y), dt * k);
  // MoveBy takes a displacement, hence the dt. What it returns replaces the velocity and is the
  // starting point of the next frame's smoothing.
  _velocity = _parent->MoveBy(_velocity * dt);
  _parent->UpdateFacingEnemy();

  timeSpamFX -= dt;
  // The larger axis picks the animation, and a tie counts as horizontal. Forward or back depends
  // on the facing, so moving left while facing left is forward. With no direction at all the
  // running animation is left alone.
  if (std::fabs(d.y) <= std::fabs(d.x)) {
    const bool forward = (d.x > 0) == _parent->isFacingRight;
    if (d.x != 0) _parent->PlayAnimation(forward ? "Move_Forward" : "Move_Back");
    if (d.x != 0 && _parent->isGround() && timeSpamFX < 0) timeSpamFX = forward ? 0.1f : 0.2f;
  } else if (d.y >= 0) {
    _parent->PlayAnimation("Move_Up");
  } else {
    _parent->PlayAnimation(_parent->isGround() ? "idle_3_1" : "Move_Down");
  }
}

void NPCMoveState::CheckNextState() {
  if (_parent->aiControl) _parent->aiControl->MoveStateThinking();
}

// ---- dash
void NPCDashState::LoadData() { stateData = _parent->currentPowerData().dashStateData; }

// Besides the KI, the target must be open to a dash. A beam being charged or a hard knockback
// opens a fighter by setting canBeDashAtk.
bool NPCDashState::CanEnterState() {
  return _parent->KI() >= stateData.kiCost && _parent->oppenent && _parent->oppenent->canBeDashAtk;
}

void NPCDashState::EnterState() { ResetDash(); }

// Takes the KI cost without testing it; the test is in CanEnterState. Clearing the timer and
// isTeleported makes the wait and the jump happen again from the start.
void NPCDashState::ResetDash() {
  _parent->PlayAnimation("Teleport");
  _parent->PlaySound(SoundIndex::TELEPORT);
  _runStateTime = 0;
  isTeleported = false;
  _parent->SetKI(_parent->KI() - stateData.kiCost);
}

void NPCDashState::ExcuseState() {
  // The jump happens once, after waitTime, and aims at where the target is then, not where it was
  // on entry. MoveBy needs a displacement, so the own position is subtracted: target x 300, offset
  // -40, own x 100 gives a move of 160.
  if (!isTeleported && _runStateTime >= stateData.waitTime && _parent->oppenent) {
    isTeleported = true;
    const Vector3 op = _parent->oppenent->transform()->position();
    const Vector2 offset = _parent->CalDashPosition(Vector2{op.x, op.y});
    const Vector3 here = _parent->transform()->position();
    _parent->MoveBy(Vector2{op.x + offset.x - here.x, op.y + offset.y - here.y});
    _parent->ForceFacingEnemy();
    // The strike is chosen by the side it appears on. An offset of (30, -80) is mainly vertical
    // and below, giving Atk_Combo_1; (30, 80) is above and gives Atk_Combo_4.
    const char* anim = std::fabs(offset.y) >= std::fabs(offset.x) ? (offset.y > 0 ? "Atk_Combo_4" : "Atk_Combo_1")
                                                                   : (offset.x > 0 ? "Atk_Combo_5" : "Atk_Combo_1");
    if (_parent->animator) _parent->PlayAnimation(anim);
  }
  _runStateTime += Dt();
}

void NPCDashState::CheckNextState() {
  if (!_parent->aiControl) return;
  // The later limit is tested first; the other way round, the changeTime branch would catch those
  // frames too and the task would not end here. Between the two limits the AI is asked again on
  // each check.
  if (_runStateTime > stateData.endTime) _parent->aiControl->EndCurrentTask();
  else if (_runStateTime > stateData.changeTime) _parent->aiControl->DashAtkThinging();
}

// ---- block
void NPCBlockState::EnterState() {
  _parent->PlaySound(SoundIndex::JUMP);
  _parent->PlayAnimation("Block");
}

// Entering does not set blockTime, so the length must be in place beforehand; here it only runs
// down.
void NPCBlockState::ExcuseState() {
  blockTime -= Dt();
  if (blockTime < 0 && _parent->aiControl) _parent->aiControl->EndCurrentTask();
}

void NPCBlockState::ReloadState(const ReloadStateParam*) {
  _parent->ForceFacingEnemy();
  if (_parent->aiControl) _parent->aiControl->BlockStateThinking();
}

// ---- charge energy and transformation
void NPCChargeEnergyState::EnterState() {
  // Entry picks one of three cases. Below full KI it charges after a short wait; at full KI on the
  // top level there is nothing left to gain, so it idles with isMaxKi set; at full KI on a lower
  // level it transforms, paying 50 KI, and then goes on to charge.
  isMaxKi = false;
  if (_parent->KI() < _parent->getMaxKI_NPC()) {
    _parent->PlayAnimation("buff_power_2_1_2");
    isActiveCharge = false;
    waitTime = _parent->currentPowerData().chargeEnergyData.waitTime;
  } else if (_parent->isMaxPowerLevel()) {
    isMaxKi = true;
    _parent->PlayAnimation("idle_3_1");
  } else {
    _parent->SetKI(_parent->KI() - 50);
    _parent->PowerUpLevel();
    if (_parent->effectSpam) {
      _parent->effectSpam->ShowAuraTranform(true);
      _parent->effectSpam->ActiveSuperAuraFX();
    }
    _parent->PlayAnimation("Tranform_1_1");
    _parent->PlaySound(SoundIndex::TRANSFORM);
    isActiveCharge = false;
    // Read after PowerUpLevel, so the time comes from the record that is current after the rise,
    // not from the one being left.
    waitTime = _parent->currentPowerData().chargeEnergyData.tranformTime;
  }
}

void NPCChargeEnergyState::ExcuseState() {
  const float dt = Dt();
  if (!isMaxKi) {
    // Runs in phases: the wait (or transformation) counts down, then KI grows, then isMaxKi ends
    // the work. With 98 of 100 KI, a rate of 100 and dt 0.05, the step to 103 is held at 100, and
    // the following frame finds KI full and sets isMaxKi.
    if (!isActiveCharge) {
      waitTime -= dt;
      if (waitTime < 0) {
        isActiveCharge = true;
        if (CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeNormal();
        _parent->PlayAnimation("buff_power_2_1_2");
        if (_parent->effectSpam) {
          _parent->effectSpam->ShowAuraTranform(false);
          _parent->effectSpam->ShowAura(true, _parent->isGround());
        }
      }
    } else if (_parent->KI() >= _parent->getMaxKI_NPC()) {
      isMaxKi = true;
      if (_parent->effectSpam) _parent->effectSpam->ShowAura(false, false);
      _parent->PlayAnimation("idle_3_1");
    } else {
      // Stops at the maximum, so IsMaxKi (an exact comparison) sees full KI.
      const float next = _parent->KI() + dt * _parent->currentPowerData().chargeEnergyData.recoverySpd;
      _parent->SetKI(next > _parent->maxKI ? _parent->maxKI : next);
    }
  }
  _parent->UpdateFacingEnemy();
}

void NPCChargeEnergyState::CheckNextState() {
  if (_parent->aiControl) _parent->aiControl->ChargeEnergyStateThinking(isMaxKi);
}

// A hit can break the charge during any phase, so both auras are switched off whichever was
// showing.
void NPCChargeEnergyState::ExitState() {
  if (_parent->effectSpam) {
    _parent->effectSpam->ShowAuraTranform(false);
    _parent->effectSpam->ShowAura(false, false);
  }
}

// ---- combo stage
void NPCAtkComboState::LoadData() {
  const auto& atk = _parent->currentPowerData().atkData;
  // An index past the end of the list leaves stateData as it was. A negative index turns into a
  // huge value in the cast and is refused by the same test.
  if (static_cast<size_t>(_comboIndex) < atk.size()) stateData = atk[static_cast<size_t>(_comboIndex)];
}

void NPCAtkComboState::EnterState() {
  _runStateTime = 0;
  isAiThinking = false;
  _atkSpeed = stateData.spdMax;
  _atkDirection = _parent->GetAtkDirection();
  _isHitOP = _isHitBlock = false;
  _parent->PlayAnimation(stateData.AnimForStep(_comboIndex));
  _parent->UpdateFacingEnemy();
  Ghost(_parent, true);
  _parent->PlaySound(stateData.atkSound);
}

void NPCAtkComboState::ReloadState(const ReloadStateParam* reloadData) {
  // Another kind of parameter, or null, fails the cast and changes nothing. A reported contact,
  // clean or blocked, stops the lunge in ExcuseState and is later handed to the AI.
  if (auto* r = dynamic_cast<const AtkReloadParam*>(reloadData)) {
    _isHitOP = r->isHitOP;
    _isHitBlock = r->isHitBlock;
  }
}

void NPCAtkComboState::ExcuseState() {
  const float dt = Dt();
  // The lunge ends on contact or after moveTime, whichever comes first. Friction here is a fixed
  // loss per second: 300 with friction 1000 and dt 0.02 becomes 280, then 260.
  if (!_isHitOP && !_isHitBlock && _runStateTime < stateData.moveTime) {
    _parent->MoveBy(_atkDirection * (_atkSpeed * dt), true);
    _atkSpeed = _atkSpeed > 0 ? _atkSpeed - stateData.friction * dt : 0;
  } else {
    Ghost(_parent, false);
  }
  _runStateTime += dt;
}

void NPCAtkComboState::CheckNextState() {
  // The AI gets one chance to chain, in the window between changeTime and endTime. If it does not
  // move the fighter on, the stage falls back to idle. The flag goes up before the call so the
  // question is not repeated on the next frame.
  if (_runStateTime > stateData.endTime) {
    _parent->ChangeState(_parent->idleState.get());
  } else if (!isAiThinking && _runStateTime > stateData.changeTime) {
    isAiThinking = true;
    if (_parent->aiControl) _parent->aiControl->AtkComboThinking(_comboIndex, _isHitOP, _isHitBlock);
  }
}

void NPCAtkComboState::ExitState() {
  // The KI reward is paid on leaving the stage and needs a hit that was not reported as blocked
  // only; a miss gives nothing.
  if (_isHitOP && _parent->KI() < _parent->getMaxKI_NPC()) _parent->SetKI(_parent->KI() + 5);
  Ghost(_parent, false);
}

// ---- strong dash attack
void NPCSuperMoveState::LoadData() { stateData = _parent->currentPowerData().superMoveData; }

void NPCSuperMoveState::EnterState() {
  _runStateTime = 0;
  isHitOp = false;
  isThought = false;
  _speed = stateData.spdMax;
  _parent->ForceFacingEnemy();
  // The direction is fixed on entry, so the dash does not follow a target that moves aside.
  _direction = _parent->GetOpDirection();
  _parent->PlayAnimation("Atk_Strong_Dash");
  _parent->PlaySound(stateData.pushSound);
  Ghost(_parent, true);
}

void NPCSuperMoveState::ReloadState(const ReloadStateParam*) {
  // The dash connected: the second blow follows where it stands.
  if (isHitOp) return;
  isHitOp = true;
  // Restarting the timer makes endAtkTime count from the contact. It also opens moveTime again, so
  // the fighter slides on with whatever speed the dash had left.
  _runStateTime = 0;
  _parent->PlayAnimation("Atk_Strong_1");
  _parent->PlaySound(stateData.atkSound);
}

void NPCSuperMoveState::ExcuseState() {
  const float dt = Dt();
  if (_runStateTime < stateData.moveTime && _speed > 0) {
    _parent->MoveBy(_direction * (_speed * dt), !isHitOp);
    // Friction takes a share of the present speed, so the slowdown flattens out: 500 with friction
    // 4 and dt 0.05 goes to 400, then 320.
    _speed -= stateData.friction * _speed * dt;
  } else {
    Ghost(_parent, false);
  }
  _runStateTime += dt;
}

void NPCSuperMoveState::CheckNextState() {
  if (!_parent->aiControl) return;
  // A connected dash asks the AI once after the second blow; a dash that met nothing gives up its
  // task when endMoveTime has passed.
  if (isHitOp) {
    if (!isThought && _runStateTime > stateData.endAtkTime) {
      isThought = true;
      _parent->aiControl->StrongAtkThinging();
    }
  } else if (_runStateTime > stateData.endMoveTime) {
    _parent->aiControl->EndCurrentTask();
  }
}

void NPCSuperMoveState::ExitState() { Ghost(_parent, false); }

// ---- counter
void NPCCounterState::LoadData() {
  stateData = _parent->currentPowerData().counterStateData;
  for (auto& p : stateData.projectile) RegisterFx(_parent, p.prefab, 2);
  for (auto& f : stateData.particleFx) RegisterFx(_parent, f.prefab, 2);
}

void NPCCounterState::EnterState() {
  // The stance is open for as long as the state lasts. ExitState must take the flag back, or the
  // fighter would go on countering in other states.
  _parent->canCounterAtk = true;
  _runStateTime = 0;
  isCounter = false;
  counterRunTime = 0;
  _speed = stateData.spd;
  _direction = _parent->GetAtkDirection();
  // One flag per timed spawn, the projectiles first and the particle effects after them.
  // ExcuseState walks the two lists in the same order, so the sizes and the order must match.
  spawned.assign(stateData.projectile.size() + stateData.particleFx.size(), false);
  _parent->PlayAnimation("Counter_prepare");
  Ghost(_parent, true);
  _parent->PlaySound(SoundIndex::COUNTER);
}

void NPCCounterState::ReloadState(const ReloadStateParam*) {
  if (isCounter) return;
  // From here the state runs on counterRunTime instead of _runStateTime, and the miss limit no
  // longer applies. Further triggers are ignored, so the spawns are not restarted.
  isCounter = true;
  counterRunTime = 0;
  _parent->PlayAnimation("Push");
  _parent->ForceFacingEnemy();
  Ghost(_parent, false);
}

void NPCCounterState::ExcuseState() {
  const float dt = Dt();
  if (!isCounter) {
    if (_runStateTime < stateData.moveTime) {
      _parent->MoveBy(_direction * (_speed * dt), true);
      // In this state friction is a factor applied once per frame: 0.9 takes 400 to 360, then 324.
      _speed *= stateData.friction;
    }
    _runStateTime += dt;
    return;
  }
  const Vector2 dir = _parent->GetAtkDirection();
  size_t i = 0;
  // The index moves on whether or not something was spawned, which keeps it in step with the
  // lists: with two projectiles and one effect they use flags 0, 1 and 2. Objects without a
  // BaseSkill are simply shown, so both lists can share this path.
  auto spawnDue = [&](const TimedSpawn& s) {
    if (!spawned[i] && counterRunTime >= s.timeCreate) {
      spawned[i] = true;
      StartSkillOf(SpawnFx(_parent, s.prefab, _parent->CalculatorSpawnPosition(s.offset), Deg(dir)), _parent);
    }
    ++i;
  };
  for (auto& p : stateData.projectile) spawnDue(p);
  for (auto& f : stateData.particleFx) spawnDue(f);
  counterRunTime += dt;
}

void NPCCounterState::CheckNextState() {
  if (!_parent->aiControl) return;
  if (!isCounter) {
    if (_runStateTime > stateData.endTime) _parent->aiControl->EndCurrentTask();
  } else if (counterRunTime > stateData.counterTime) {
    // No flag guards this call, so it repeats on each check until the AI's answer leaves the
    // state.
    _parent->aiControl->CounterThinging();
  }
}

void NPCCounterState::ExitState() {
  _parent->canCounterAtk = false;
  Ghost(_parent, false);
}

// ---- ki blast
void NPCNormalMoveState::LoadData() {
  stateData = _parent->currentPowerData().normalMoveData;
  RegisterFx(_parent, stateData.projectile.prefab, 5);
  RegisterFx(_parent, stateData.particleFx.prefab, 3);
}

bool NPCNormalMoveState::CanEnterState() { return _parent->KI() >= stateData.kiCost; }

void NPCNormalMoveState::Start(const std::string& anim) {
  // The cost is taken for each blast, including the second one through ResetMove, and is not
  // tested here; CanEnterState tests it for the entry only.
  _parent->SetKI(_parent->KI() - stateData.kiCost);
  _parent->ForceFacingEnemy();
  _parent->PlaySound(SoundIndex::NORMAL_SKILL);
  _parent->PlayAnimation(anim);
  _runStateTime = 0;
  isSpawnFx = isSpawnProjectile = false;
  isThought = false;
}

void NPCNormalMoveState::EnterState() { Start(isLeftHand ? stateData.anim0 : stateData.anim1); }

void NPCNormalMoveState::ResetMove() {
  // The hand flips before the animation is chosen, and ExitState flips it again. Entering with the
  // left, the second blast uses the right, and the exit sets the left for the next entry; after a
  // single blast the next entry starts with the right.
  isLeftHand = !isLeftHand;
  Start(isLeftHand ? "Normal_Skill_0" : "Normal_Skill_1");
}

void NPCNormalMoveState::ExcuseState() {
  // The aim is taken anew each frame, so the blast leaves towards where the opponent is at the
  // spawn, not where it was on entry.
  const float rot = Deg(_parent->GetSkillDirection());
  if (!isSpawnFx && _runStateTime > stateData.particleFx.timeCreate) {
    isSpawnFx = true;
    SpawnFx(_parent, stateData.particleFx.prefab, _parent->CalculatorSpawnPosition(stateData.particleFx.offset), rot);
  }
  if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
    isSpawnProjectile = true;
    StartSkillOf(SpawnFx(_parent, stateData.projectile.prefab,
                         _parent->CalculatorSpawnPosition(stateData.projectile.offset), rot),
                 _parent);
  }
  _runStateTime += Dt();
}

void NPCNormalMoveState::CheckNextState() {
  // The flag has to be set before the AI is asked. A second blast clears it during that call, and
  // setting it afterwards would leave that blast without a decision at its end.
  if (!isThought && _runStateTime > stateData.endTime && _parent->aiControl) {
    isThought = true;  // ResetMove clears it for the second blast
    _parent->aiControl->NormalMoveThinging();
  }
}

void NPCNormalMoveState::ExitState() { isLeftHand = !isLeftHand; }

// ---- ultimate and ultra beams
void NPCBeamMoveState::LoadData() {
  const CharacterInfo& info = _parent->currentPowerData();
  // The ultra record is copied into the ultimate's layout so that the rest of the state can serve
  // both moves. Fields not copied keep their defaults, and rightProjectile is set for the ultra
  // only.
  if (isUltra) {
    const UltraMoveData& u = info.ultraMoveData;
    stateData = UltimateMoveData{};
    stateData.projectile = u.projectile;
    stateData.prepareFx = u.prepareFx;
    stateData.auraFx = u.auraFx;
    stateData.anim = u.anim;
    stateData.endTime = u.endTime;
    stateData.chargeEnergyTime = u.chargeEnergyTime;
    stateData.pushSpeed = u.pushSpeed;
    stateData.kiCost = u.kiCost;
    rightProjectile = u.rightProjectile;
  } else {
    stateData = info.ultimateMoveData;
  }
}

bool NPCBeamMoveState::CanEnterState() {
  // An ultra also needs to be unlocked and to have a projectile named in its data. These are
  // tested before the KI, so a level without an ultra refuses it however much KI there is.
  if (isUltra && (_parent->LockUltraSkill() || stateData.projectile.prefab.empty())) return false;
  return _parent->KI() >= stateData.kiCost;
}

void NPCBeamMoveState::EnterState() {
  _parent->SetKI(_parent->KI() - stateData.kiCost);
  _parent->PlaySound(SoundIndex::FINAL_SKILL_CHARGE);
  _parent->ForceFacingEnemy();
  _parent->PlayAnimation(stateData.anim);
  // Fixed for the whole move: the effects and the beam use this angle even if the opponent moves
  // during the charge.
  direction = _parent->GetSkillDirection();
  _runStateTime = 0;
  prepareIndex = auraIndex = 0;
  isSpawnProjectile = false;
  hitUltimateMove = false;
  _pushUltimateMoveSpd = 0;
  superSkill = nullptr;
  projectileObject = nullptr;
  spawnedFx.clear();
}

void NPCBeamMoveState::ExcuseState() {
  const float dt = Dt();
  // The fighter is open to a dash only while it charges. The flag is written on each frame, and
  // ExitState clears it in case the charge is cut short.
  _parent->canBeDashAtk = _runStateTime < stateData.chargeEnergyTime;
  const float rot = Deg(direction);
  // A long frame can release several effects at once. The list is read strictly in order, so its
  // times should rise: with 0.1, 0.3, 0.2 the third waits until the second has gone out.
  while (prepareIndex < stateData.prepareFx.size() && _runStateTime > stateData.prepareFx[prepareIndex].timeCreate) {
    auto& fx = stateData.prepareFx[prepareIndex++];
    if (GameObject* go = SpawnFx(_parent, fx.prefab, _parent->CalculatorSpawnPosition(fx.offset), rot)) spawnedFx.push_back(go);
  }
  while (auraIndex < stateData.auraFx.size() && _runStateTime > stateData.auraFx[auraIndex].timeCreate) {
    auto& fx = stateData.auraFx[auraIndex++];
    if (GameObject* go = SpawnFx(_parent, fx.prefab, _parent->CalculatorSpawnPosition(fx.offset), rot)) spawnedFx.push_back(go);
  }
  if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
    isSpawnProjectile = true;
    if (!isUltra && stateData.flash && _parent->oppenent) {
      const Vector3 op = _parent->oppenent->transform()->position();
      const Vector3 me = _parent->transform()->position();
      // Jumps to flashDelta from the opponent on the side it already stands on. With own x 500,
      // opponent x 100 and a delta of 80 the goal is 180, a move of -320. It comes before the
      // spawn position is worked out, so the beam starts from the new place.
      const Vector2 away = Vector2{me.x - op.x, me.y - op.y}.Normalized();
      _parent->MoveBy(Vector2{op.x + away.x * stateData.flashDelta - me.x, op.y + away.y * stateData.flashDelta - me.y});
    }
    if (CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeShort();
    _parent->PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
    // An ultra's projectile is turned towards the target only when its data asks for it; otherwise
    // it spawns at angle 0.
    const float prot = (!isUltra || rightProjectile) ? rot : 0.0f;
    projectileObject =
        SpawnFx(_parent, stateData.projectile.prefab, _parent->CalculatorSpawnPosition(stateData.projectile.offset), prot);
    superSkill = StartSkillOf(projectileObject, _parent);
    // The charging effects end when the beam leaves. Emptying the list keeps ExitState from
    // handling the same objects again.
    for (GameObject* go : spawnedFx) Despawn(go);
    spawnedFx.clear();
  }
  if (hitUltimateMove) {
    // In a clash the opponent pushes by itself at random intervals.
    if (_pushUltimateMoveSpd < 0) {
      // Entry leaves the countdown at 0, so the first frame of a clash only lowers it and the
      // first push follows on the next. After that each push draws a new wait.
      _pushUltimateMoveSpd = _parent->engine().random().Range(0.0f, 0.4f);
      if (_pushUltimateMoveSpd >= 0.4f) _pushUltimateMoveSpd = 0.0f;
      ++pushes;
      if (superSkill) superSkill->OwnerPushSpeed(stateData.pushSpeed);
    } else {
      _pushUltimateMoveSpd -= dt;
    }
  }
  _runStateTime += dt;
}

void NPCBeamMoveState::ReloadState(const ReloadStateParam* reloadData) {
  auto* r = dynamic_cast<const SuperSkillReloadParam*>(reloadData);
  if (!r) return;
  // A lost clash is looked at first: it hides the push button and applies the losing hit, if the
  // fighter has that data. A finished skill returns to idle, and the start of a clash only sets
  // the flag that ExcuseState and CheckNextState read.
  if (r->isLosehitFight) {
    if (InGameGUI::Exists() && InGameGUI::I()->pushBtn) InGameGUI::I()->pushBtn->SetActive(false);
    if (const HitData* lose = _parent->GetHitData(HitDataIndexName::ULTIMATE_MOVE_LOSE))
      _parent->OnGetHit(*lose, Vector3{0, 0, 0});
  } else if (r->isEndSkill) {
    _parent->ChangeState(_parent->idleState.get());
  } else if (r->isHitSuperSkill) {
    hitUltimateMove = true;
  }
}

void NPCBeamMoveState::CheckNextState() {
  // A clash suspends the time limit, however long it lasts; the state then ends through
  // ReloadState.
  if (!hitUltimateMove && _runStateTime > stateData.endTime) _parent->ChangeState(_parent->idleState.get());
}

void NPCBeamMoveState::ExitState() {
  _parent->canBeDashAtk = false;
  // The task is completed here and not at the time limit, so the AI is told on every way out, a
  // lost clash or a hit included.
  if (_parent->aiControl) _parent->aiControl->CompleteTask();
  for (GameObject* go : spawnedFx) Despawn(go);
  spawnedFx.clear();
  // The beam goes with the state (a lost clash ends here); self-retiring ones stay.
  if (!stateData.projectile.isAutoDestroy) Despawn(projectileObject);
  projectileObject = nullptr;
  superSkill = nullptr;
}

// ---- hit reactions
namespace {
// Shared by entry and reload, so a new hit during the stun starts the push and the stun over. A
// hit direction that is neither vertical nor horizontal keeps the animation that is playing.
void StartHitNormal(NpcControl* p, const HitData& h, Vector2& dir, float& t, float& speed) {
  p->ForceFacingEnemy();
  if (h.hitDirection == HitDirection::Vertical) p->PlayAnimation("Hit_Normal_0");
  else if (h.hitDirection == HitDirection::Horizontal) p->PlayAnimation("Hit_Normal_1");
  dir = -p->GetOpDirection();
  t = 0;
  speed = h.pushForce;
}
}  // namespace

void NPCHitNormalState::EnterState() {
  // The AI's current task is dropped first, before the reaction is set up; a repeated hit through
  // ReloadState does not need to drop it again.
  if (_parent->aiControl) _parent->aiControl->ForceStopTask();
  _parent->SetSpriteOrder(0);
  StartHitNormal(_parent, hitData, hitDirection, _runStateTime, _hitSpeed);
}

void NPCHitNormalState::ReloadState(const ReloadStateParam*) {
  StartHitNormal(_parent, hitData, hitDirection, _runStateTime, _hitSpeed);
}

void NPCHitNormalState::ExcuseState() {
  const float dt = Dt();
  if (_runStateTime < hitData.moveTime) {
    _parent->MoveBy(hitDirection * (_hitSpeed * dt));
    _hitSpeed = _hitSpeed > 0 ? _hitSpeed - hitData.friction * _hitSpeed * dt : 0;
  }
  _runStateTime += dt;
}

void NPCHitNormalState::CheckNextState() {
  // Death is tested before the stun time, so a killing blow goes to the dead state at once instead
  // of handing control back to the AI.
  if (_parent->isDead()) _parent->ChangeState(_parent->deadState.get());
  else if (_runStateTime > hitData.stunTime && _parent->aiControl) _parent->aiControl->EndCurrentTask();
}

void NPCHitNormalState::ExitState() { _parent->SetSpriteOrder(1); }

void NPCHitHardState::EnterState() {
  if (_parent->aiControl) _parent->aiControl->ForceStopTask();
  _parent->SetSpriteOrder(0);
  // A hard knockback opens the fighter to a follow-up dash. Landing closes it, and so does leaving
  // the state.
  _parent->canBeDashAtk = true;
  _parent->ForceFacingEnemy();
  _parent->PlayAnimation("Hit_Normal_1");
  Ghost(_parent, true);
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
  hitDirection = -_parent->GetOpDirection();
}

void NPCHitHardState::ReloadState(const ReloadStateParam*) {
  _parent->ForceFacingEnemy();
  Ghost(_parent, true);
  _parent->PlayAnimation("Hit_Normal_1");
  _parent->UpdateFacingEnemy();
  hitDirection = -_parent->GetOpDirection();
  _runStateTime = 0;
  _hitSpeed = hitData.pushForce;
}

void NPCHitHardState::ExcuseState() {
  const float dt = Dt();
  // The flight ends at moveTime, but the stun runs on until stunTime, so the fighter can lie still
  // for a while before the AI acts.
  if (_runStateTime >= hitData.moveTime) {
    Ghost(_parent, false);
  } else {
    // Walls and ceiling reflect the flight: (0.8, 0.6) against the ceiling becomes (0.8, -0.6).
    // The contacts are read before this frame's MoveBy, so the turned direction is already used
    // for it.
    if (_parent->touchingSide()) hitDirection.x = -hitDirection.x;
    if (_parent->touchingSky()) hitDirection.y = -hitDirection.y;
    if (_parent->landedThisFrame()) {
      // Touching down removes the sideways part, so the body does not slide on along the ground.
      hitDirection.x = 0;
      _parent->PlayAnimation("Hit_die");
      _parent->UpdateFacingEnemy();
      _parent->canBeDashAtk = false;
      _parent->PlaySound(SoundIndex::GROUND_SMASH);
    }
    _parent->MoveBy(hitDirection * (_hitSpeed * dt));
    _hitSpeed = _hitSpeed > 0 ? _hitSpeed - hitData.friction * _hitSpeed * dt : 0;
  }
  _runStateTime += dt;
}

void NPCHitHardState::CheckNextState() {
  if (_parent->isDead()) _parent->ChangeState(_parent->deadState.get());
  else if (_runStateTime > hitData.stunTime && _parent->aiControl) _parent->aiControl->EndCurrentTask();
}

void NPCHitHardState::ExitState() {
  _parent->SetSpriteOrder(1);
  _parent->canBeDashAtk = false;
  Ghost(_parent, false);
}

// ---- dead and win
void NPCDeadState::EnterState() {
  _parent->PlayAnimation("Hit_die");
  // A fighter killed in the air has to fall first. The sound and the GUI's signal wait for the
  // ground, and are given here at once when it already stands there.
  airborne = !_parent->isGround();
  if (!airborne) {
    _parent->UpdateFacingEnemy();
    _parent->PlaySound(SoundIndex::GROUND_SMASH);
    if (InGameGUI::Exists()) InGameGUI::I()->startShowDeadOne = true;
  } else {
    Ghost(_parent, true);
    _velocity = Vector2{_parent->isFacingRight ? -500.0f : 500.0f, 0};
  }
}

void NPCDeadState::ExcuseState() {
  if (!airborne) return;
  if (_parent->isGround()) {  // landed during the last move
    // Clearing the flag makes the landing happen once; from then on the body stays where it fell.
    airborne = false;
    Ghost(_parent, false);
    _parent->PlayAnimation("Hit_die");
    _parent->UpdateFacingEnemy();
    _parent->PlaySound(SoundIndex::GROUND_SMASH);
    if (InGameGUI::Exists()) InGameGUI::I()->startShowDeadOne = true;
    return;
  }
  const float dt = Dt();
  _velocity.y -= gravity * dt;
  _velocity.x = _velocity.x > 0 ? _velocity.x - friction * dt : 0;
  _velocity = _parent->MoveBy(_velocity * dt);
}

void NPCWinState::EnterState() {
  if (GameManager::Exists()) GameManager::I()->isWin = false;
  _parent->StopFacingEnemy();
  // The victory pose needs ground under it, so a winner in the air plays the falling animation and
  // takes the pose on landing.
  airborne = !_parent->isGround();
  _parent->PlayAnimation(airborne ? "Move_Down" : "Tranform_2_2");
  _velocity = Vector2{0, 0};
}

void NPCWinState::ExcuseState() {
  if (!airborne) return;
  if (_parent->isGround()) {
    airborne = false;
    _parent->PlayAnimation("Tranform_2_2");
    return;
  }
  // The speed grows before the move, so the fall starts in the first frame: with gravity 1000 and
  // dt 0.02 it is -20, then -40 if MoveBy hands it back unchanged.
  _velocity.y -= gravity * Dt();
  _velocity = _parent->MoveBy(_velocity * Dt());
}

}  // namespace ink
