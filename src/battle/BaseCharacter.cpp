/*
 * Runs a fighter's share of the battle: the frame tick of its current state, its side of giving
 * and taking a blow, its stats, and its placing and effects. A contact enters through hitOpponent,
 * which settles the attacker's feedback and then hands the blow to the other fighter's TakeHit;
 * from there damage goes through OnGetDame and a reaction state follows. HP falling to zero leads
 * from SetHP into OnDead, so a death can happen deep inside a hit. MakeFighter and MakeFSM must
 * have run before StartFight, and both read levelPowerInfo, directly or through the stat loading.
 */
#include "battle/BaseCharacter.h"

#include <cmath>
#include <limits>

#include "battle/BattleEvents.h"
#include "battle/BattleTrace.h"
#include "battle/InGameManager.h"
#include "battle/MapInfo.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/AudioHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/FighterMoveController2D.h"
#include "battle/fighter/FighterSide.h"
#include "battle/fighter/GhostEffect.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle/states/FighterStates.h"
#include "data/GameConfig.h"
#include "data/ReloadStateParam.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/ResourceStore.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace ink {

// Constructor and destructor are defined here because the header only forward-declares the state
// classes, and destroying a unique_ptr needs the complete type.
BaseCharacter::BaseCharacter() = default;
BaseCharacter::~BaseCharacter() = default;

void BaseCharacter::Reflect(FieldVisitor& v) {
  v("opMask", opMask);
  v("canBeAtkCombo", canBeAtkCombo);
}

// currentState is read afresh for the second call. If ExcuseState switches states, CheckNextState
// already runs on the new one in the same frame.
void BaseCharacter::Update() {
  if (_isPause || !currentState || !side_) return;
  side_->BeforeTick();
  currentState->ExcuseState();
  currentState->CheckNextState();
  side_->AfterTick();
}

// Half is an integer division, so a maxHP of 1001 gives 500. The current state is left alone;
// clearing the flag is what lets ChangeState work again, so the fighter stays in its old state
// until someone calls it.
void BaseCharacter::Reborn() {
  SetHP(maxHP / 2);
  _isDead = false;
}

void BaseCharacter::InitFighter(std::vector<CharacterInfo>) {}

// Replaces the null state set by MakeFSM. Without an idle state ChangeState ignores the call.
void BaseCharacter::StartFight() { ChangeState(idleState.get()); }

void BaseCharacter::PlayAnimation(const std::string& animName) {
  if (animator) animator->Play(animName);
}

void BaseCharacter::PlaySound(SoundIndex sound) {
  if (audioHandle) audioHandle->PlaySound(sound);
}

// Looked up on first use and then kept, so the battle's events must outlive the fighter's use of
// them.
BattleEvents& BaseCharacter::events() {
  if (!events_) events_ = &BattleEvents::Of(engine());
  return *events_;
}

// The order is stored even while there is no figure; MakeFighter later applies the resting order,
// not this stored one.
void BaseCharacter::SetSpriteOrder(int32_t order) {
  spriteOrder = order;
  if (figure_) figure_->sortingOrder = order;
}

bool BaseCharacter::isPlayerSide() const { return side_ && side_->IsPlayer(); }

// currentState is set before EnterState so that code run on entering already sees the new
// stateID(). Passing the current state again exits and re-enters it.
void BaseCharacter::ChangeState(BasicState* next) {
  if (_isDead || !next) return;
  BasicState* prev = currentState;
  if (prev) prev->ExitState();
  currentState = next;
  if (auto* trace = BattleTrace::Active()) trace->StateChanged(*this, prev, *next);
  next->EnterState();
  // Uses currentState rather than next: if EnterState moved on to another state by itself, the
  // opponent hears of the state actually reached.
  if (oppenent && side_ && side_->AlertsOpponent()) oppenent->AlertAI(currentState->ID());
}

// The value is stored unclamped, so HP may go below zero or above maxHP. At zero or less the HP
// event is left to OnDead, which announces 0 once and nothing for a fighter already dead.
void BaseCharacter::SetHP(int32_t value) {
  _hp = value;
  if (value <= 0) OnDead();
  else events().HpChanged(*this, value, maxHP);
}

void BaseCharacter::SetKI(float value) {
  _ki = value;
  events().KiChanged(*this, value, maxKI);
}

bool BaseCharacter::Flip() const { return bodyTrans && bodyTrans->localScale().x < 0; }

Vector2 BaseCharacter::Up() const { return bodyTrans ? bodyTrans->up() : Vector2::Up(); }

// The check for an empty list matters because currentPowerData() uses at(), which throws when
// there are no levels. Callers must handle nullptr.
const HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
  return levelPowerInfo.empty() ? nullptr : currentPowerData().FindHitData(index);
}

// ---- power levels

void BaseCharacter::PowerUpLevel() {
  // Levels count from 0: with three entries, level 2 is the last and the call does nothing. An
  // empty list also stops here.
  if (currentPowerLevel + 1 >= static_cast<int32_t>(levelPowerInfo.size())) return;
  // The old maximum and skin are taken before the level changes, since currentPowerData() answers
  // for the new level afterwards.
  const int32_t oldMaxHP = MaxHPOf(currentPowerData());
  const std::string oldSkin = currentPowerData().animatorController;
  currentPowerLevel += 1;
  if (animator && currentPowerData().animatorController != oldSkin)
    animator->ChangeSkin(currentPowerData().animatorController);
  maxKI = MaxKIOf(currentPowerData());
  // The KI amount stays the same; setting it again announces it with the new maximum, so maxKI has
  // to be updated first.
  SetKI(KI());
  maxHP = MaxHPOf(currentPowerData());
  // With an old maximum of 1000, 600 HP left and a new maximum of 1500, this gives 1500 + 600 -
  // 1000 = 1100, still 400 short of full.
  SetHP(maxHP + HP() - oldMaxHP);  // the damage already taken carries over
  def = currentPowerData().def;
  LoadStateData();
  if (auto* t = BattleTrace::Active()) t->Note(std::string("power_up ") + sideName() + " " + std::to_string(currentPowerLevel));
  if (audioHandle && !audioHandle->isMute) audioHandle->LoadAudio(currentPowerData().soundData);
}

// Runs again after each power-up, because the states' data and the hit effects belong to the
// current level. States not yet made are skipped without a word, so they must exist beforehand.
// The block, charge, hit, dead and win states are not in this list.
void BaseCharacter::LoadStateData() {
  BasicState* order[] = {idleState.get(),        moveState.get(),        atkComboState[0].get(), atkComboState[1].get(),
                         atkComboState[2].get(), atkComboState[3].get(), dashState.get(),        superMoveState.get(),
                         counterState.get(),     normalMoveState.get(),  ultimateMoveState.get(), ultraMoveState.get()};
  for (BasicState* s : order)
    if (s) s->LoadData();
  for (const HitData& h : currentPowerData().hitDataList)
    if (!h.hitFx.empty()) RegisterFx(h.hitFx, 1);
}

void BaseCharacter::MakeFSM(const char* prefix) {
  const std::string p = prefix;
  idleState = std::make_unique<IdleState>(this, p + "IdleState");
  moveState = std::make_unique<MoveState>(this, p + "MoveState");
  for (size_t i = 0; i < atkComboState.size(); ++i)
    atkComboState[i] = std::make_unique<AtkComboState>(this, p + "AtkComboState", static_cast<int>(i));
  dashState = std::make_unique<DashState>(this, p + "DashState");
  blockState = std::make_unique<BlockState>(this, p + "BlockState");
  counterState = std::make_unique<CounterState>(this, p + "CounterState");
  chargeEnergyState = std::make_unique<ChargeEnergyState>(this, p + "ChargeEnergyState");
  normalMoveState = std::make_unique<NormalMoveState>(this, p + "NormalMoveState", variant.leftHandFirst);
  ultimateMoveState = std::make_unique<UltimateMoveState>(this, p + "UltimateMoveState");
  ultraMoveState = std::make_unique<UltraMoveState>(this, p + "UltraMoveState");
  superMoveState = std::make_unique<SuperMoveState>(this, p + "SuperMoveState");
  hitNormalState = std::make_unique<HitNormalState>(this, p + "HitNormalState");
  hitHardState = std::make_unique<HitHardState>(this, p + "HitHardState");
  deadState = std::make_unique<DeadState>(this, p + "DeadState");
  winState = std::make_unique<WinState>(this, p + "WinState");
  // Comes after all the states are made, since loading the level's stats goes on to LoadStateData,
  // which would pass over missing ones.
  LoadLevelPower();
  currentState = &nullState_;
}

// ---- hits

void BaseCharacter::hitOpponent(Vector3 position) {
  if (!oppenent || !currentState) return;
  // A strong dash that meets a combo step passes through without a blow.
  if (stateID() == StateID::SuperMoveStateID && oppenent->stateID() == StateID::AtkComboStateID) return;
  const HitData* found = GetHitData(currentHitDataIndex);
  if (!found) {
    log::Error("{}: hit {} ({}) is not in the stat asset's hitDataList", name(), static_cast<int>(currentHitDataIndex),
               HitIndexName(currentHitDataIndex));
    return;
  }
  // A copy, so the blow handed on below does not depend on the stat data while the states' code
  // runs.
  const HitData hit = *found;
  const bool inCombo = stateID() == StateID::AtkComboStateID;
  // A countered blow gives the attacker no hit or block feedback here; the answer comes out of the
  // opponent's TakeHit.
  const bool countered = oppenent->canCounterAtk && oppenent->stateID() == StateID::CounterStateID && hit.canCounter;
  if (!countered) {
    if (oppenent->stateID() == StateID::BlockStateID && !hit.canBreakBlock) {
      // The two flags tell the attacking state how its blow ended: false, true for blocked, and
      // true, false for landed further down.
      const AtkReloadParam blocked(false, true);
      currentState->ReloadState(&blocked);
      if (inCombo) {
        if (effectSpam) effectSpam->SpawnBlockFX(position);
        PlaySound(SoundIndex::HIT_3);
      }
    } else {
      if (!hit.hitFx.empty()) {
        // The effect is set 10 units past the contact toward the opponent: with direction (1, 0),
        // a contact at x = 100 shows it at x = 110.
        Vector2 d = GetOpDirection();
        SpawnFx(hit.hitFx, position + Vector3{d.x * 10, d.y * 10, 0}, d);
      }
      PlaySound(hit.hitSound);
      if (inCombo) {
        const AtkReloadParam landed(true, false);
        currentState->ReloadState(&landed);
      }
    }
  }
  if (currentHitDataIndex == HitDataIndexName::SUPER_ATK_PUSH) currentState->ReloadState(nullptr);
  // Must stay last. A counter strikes back from inside this call and can put this fighter into a
  // hit state, so reloads made afterwards would reach that state instead of the attacking one.
  oppenent->TakeHit(hit, position, {this, nullptr});
}

void BaseCharacter::OnGetHit(const HitData& hit, Vector3 position) { TakeHit(hit, position, {}); }

void BaseCharacter::TakeHit(const HitData& hit, Vector3 position, const HitSource& source) {
  if (_isDead || !currentState) return;
  // Once the fight is decided, blows still in flight change nothing.
  if (InGameManager* battle = InGameManager::Find(); battle && battle->decided()) return;  // a fallen fighter takes no more blows
  // Kept so that the report can give the damage actually lost, whatever formula OnGetDame applies.
  const int32_t before = HP();
  const StateID now = stateID();
  const bool broken = hit.hitType == HitType::Broken;
  const char* result = "hit";
  // A Broken hit passes both block and counter. Otherwise a block also holds against a
  // canBreakBlock hit, unless this fighter's variant has blockLetsBreakersThrough set.
  if (!broken && now == StateID::BlockStateID && !(variant.blockLetsBreakersThrough && hit.canBreakBlock)) {
    result = "blocked";
    OnGetDame(hit, true);
    currentState->ReloadState(nullptr);
  } else if (!broken && canCounterAtk && now == StateID::CounterStateID && hit.canCounter) {
    result = "countered";
    // The defender loses no HP to the countered blow. Its own COUNTER hit goes straight to the
    // opponent's TakeHit, without the attacker-side steps of hitOpponent.
    const HitData* c = GetHitData(HitDataIndexName::COUNTER);
    if (!c) log::Error("{}: hit {} (COUNTER) is not in the stat asset's hitDataList", name(),
                       static_cast<int>(HitDataIndexName::COUNTER));
    else if (oppenent) oppenent->TakeHit(*c, Vector3{}, {this, nullptr});
    currentState->ReloadState(nullptr);
    if (hit.hitType == HitType::Normal && c && !c->hitFx.empty()) {
      Vector2 d = GetOpDirection();
      SpawnFx(c->hitFx, position + Vector3{d.x, d.y, 0}, d);
    }
  } else {
    OnGetDame(hit, false);
    // A blow that killed leaves the fighter in its dead state.
    if (!_isDead) EnterReaction(hit, hit.hitType == HitType::Hard);
  }
  // Built after the damage: HP falling from 300 to 180 reports 120. Blocked and countered blows
  // are reported too, and an accepted counter strike has sent its own report before this one.
  const HitReport report{this, source, hit.index, before - HP(), result};
  if (auto* t = BattleTrace::Active()) t->Hit(report);
  events().HitLanded(report);
  if (hit.hitDirection != HitDirection::None && CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeShort();
}

// The hit is copied into the reaction state before that state is entered or reloaded, so it finds
// the new blow's data. A fighter already in the same reaction is reloaded rather than sent through
// exit and enter.
void BaseCharacter::EnterReaction(const HitData& hit, bool hard) {
  BasicState* reaction = hard ? static_cast<BasicState*>(hitHardState.get()) : hitNormalState.get();
  if (hard) hitHardState->hitData = hit;
  else hitNormalState->hitData = hit;
  if (stateID() == reaction->ID()) reaction->ReloadState(nullptr);
  else ChangeState(reaction);
}

void BaseCharacter::OnDead() {
  if (_isDead) return;  // a second blow to a fallen fighter must not end the battle twice
  if (auto* t = BattleTrace::Active()) t->Death(*this);
  events().FighterDied(*this);
  DecideFightOnDeath();
  // The flag is set only after this transition, because ChangeState refuses a dead fighter and the
  // dead state would never be entered.
  ChangeState(deadState.get());
  _isDead = true;
  events().HpChanged(*this, 0, maxHP);
}

void BaseCharacter::OnWin() { ChangeState(winState.get()); }

void BaseCharacter::OnPause() {
  if (audioHandle && !audioHandle->isMute) audioHandle->PauseSound(SoundIndex::None);
}

void BaseCharacter::OnResume() {
  if (audioHandle && !audioHandle->isMute) audioHandle->ResumeSound(SoundIndex::None);
}

// ---- geometry

bool BaseCharacter::isGround() const { return moveHandler ? moveHandler->isGround() : true; }

namespace {
// Turns t so that its world x axis points along dir (no change for a zero vector).
void PointRightAxis(Transform* t, Vector2 dir) {
  // The limit is on the squared length, so vectors shorter than 0.00001 leave the rotation as it
  // is.
  if (dir.SqrMagnitude() < 1e-10f) return;
  t->SetRotation(std::atan2(dir.y, dir.x) * kRad2Deg);
}
void SetLayerBelow(Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (Transform* c : t->children()) SetLayerBelow(c, layer);
}
}  // namespace

// Equal x counts as facing left. With updateFlag false, isFacingRight keeps its old value and may
// differ from the side the body is turned to.
void BaseCharacter::FaceOpponent(bool alwaysLean, bool updateFlag) {
  if (!bodyTrans || !oppenent) return;
  Vector3 me = transform()->position();
  Vector3 op = oppenent->transform()->position();
  bool right = !(op.x <= me.x);
  if (updateFlag) isFacingRight = right;
  bodyTrans->SetLocalScale(right ? Vector3{1, 1, 1} : Vector3{-1, 1, 1});
  if (!alwaysLean && isGround()) {
    bodyTrans->SetRotation(0);
    return;
  }
  // The body leans toward the opponent; facing left the flip mirrors it, so the
  // axis points from the opponent to the fighter.
  Vector2 toOp = Vector2(op - me).Normalized();
  // For an opponent up and to the left, toOp is (-0.7, 0.7); the negated vector gives -45 degrees,
  // and the mirrored body then points along toOp again.
  PointRightAxis(bodyTrans, right ? toOp : -toOp);
}

// Stands upright on the ground and leans only in the air; ForceFacingEnemy leans on the ground as
// well.
void BaseCharacter::UpdateFacingEnemy() { FaceOpponent(false, true); }
void BaseCharacter::ForceFacingEnemy() { FaceOpponent(true, false); }
void BaseCharacter::StopFacingEnemy() {
  if (bodyTrans) bodyTrans->SetRotation(0);
}

Vector2 BaseCharacter::GetOpDirection() const {
  if (!oppenent) return isFacingRight ? Vector2::Right() : -Vector2::Right();
  return Vector2(oppenent->transform()->position() - transform()->position()).Normalized();
}

// On the ground the attack follows the fighter's own axis by isFacingRight, so the opponent's
// height does not tilt it. In the air it aims straight at the opponent.
Vector2 BaseCharacter::GetAtkDirection() const {
  if (isGround() || !oppenent) {
    Vector2 r = transform()->right();
    return isFacingRight ? r : -r;
  }
  return GetOpDirection();
}

// tmpTrans is a child of the body, so the offset is mirrored and tilted with it: (10, 5) becomes
// (-10, 5) for an upright body facing left. Each call moves this shared helper, so use the
// returned position, not the transform.
Vector3 BaseCharacter::CalculatorSpawnPosition(Vector3 offset) {
  if (!tmpTrans) return transform()->TransformPoint(offset);
  tmpTrans->SetLocalPosition(offset);
  return tmpTrans->position();
}

// ---- movement

Vector2 BaseCharacter::MoveBy(Vector2 delta) {
  if (!moveHandler) {
    transform()->Translate({delta.x, delta.y, 0});
    // Without a mover the step is applied with no arena bounds. Velocity is the step over the
    // frame time: 2 units in 1/60 s is 120 per second, and a zero frame time yields zero instead
    // of a division by zero.
    const float dt = engine().time().deltaTime;
    return dt > 0 ? delta / dt : Vector2{0, 0};
  }
  moveHandler->move(delta);
  return moveHandler->velocity;
}

Vector2 BaseCharacter::MoveAttackBy(Vector2 delta) {
  if (!moveHandler) return MoveBy(delta);
  moveHandler->moveATK(delta);
  return moveHandler->velocity;
}

Vector2 BaseCharacter::moverVelocity() const { return moveHandler ? moveHandler->velocity : Vector2{}; }

bool BaseCharacter::GroundedNow() const {
  FighterMoveController2D* m = moveHandler;
  if (!m || !m->mapInfo) return isGround();
  // Measures from the body's lower edge: centre 40, half height 30 and ground 10 leave a gap of 0.
  // The gap must be strictly below checkMapValue.
  return (m->BodyCenter().y - m->BodyHalfSize().y) - m->mapInfo->ground < FighterMoveController2D::checkMapValue;
}

bool BaseCharacter::landedThisFrame() const { return moveHandler && moveHandler->becameGroundedThisFrame(); }
bool BaseCharacter::touchingLeft() const { return moveHandler && moveHandler->collisionState.left; }
bool BaseCharacter::touchingRight() const { return moveHandler && moveHandler->collisionState.right; }
bool BaseCharacter::touchingSky() const { return moveHandler && moveHandler->collisionState.above; }

float BaseCharacter::arenaGround() const {
  if (moveHandler && moveHandler->mapInfo) return moveHandler->mapInfo->ground;
  // Any finite height lies above this, so a comparison with the ground never finds the fighter
  // below it.
  return -std::numeric_limits<float>::infinity();
}

Vector2 BaseCharacter::CalDashPosition(Vector2 target) const {
  return moveHandler ? moveHandler->CalDashPosition(target) : Vector2{FighterMoveController2D::kDashDistance, 0};
}

// ---- effects

void BaseCharacter::RegisterFx(const std::string& prefab, int preload) {
  if (prefab.empty()) return;
  if (!Resources().Exists(prefab)) {
    // insert reports true only the first time, and SpawnFx shares the set, so a missing template
    // is logged once per fighter across both methods.
    if (missingFx_.insert(prefab).second) log::Debug("{}: no template \"{}\"; nothing is spawned for it", name(), prefab);
    return;
  }
  if (effectSpam) effectSpam->AddNewPrefab(prefab, preload);
}

GameObject* BaseCharacter::SpawnFx(const std::string& prefab, Vector3 pos, Vector2 right) {
  if (prefab.empty()) return nullptr;
  if (!Resources().Exists(prefab)) {
    if (missingFx_.insert(prefab).second) log::Debug("{}: no template \"{}\"; nothing is spawned for it", name(), prefab);
    return nullptr;
  }
  SpawnPool* pool = Pools().GetPool(GameConfig::EFFECT_POOL_NAME);
  if (!pool) return nullptr;
  // Angle in degrees from the x axis: (1, 1) gives 45 and (0, -1) gives -90. A zero vector spawns
  // with rotation 0.
  const float rotation = right.SqrMagnitude() > 1e-10f ? std::atan2(right.y, right.x) * kRad2Deg : 0.0f;
  return pool->Spawn(prefab, pos, rotation);
}

void BaseCharacter::DespawnFx(GameObject* obj) {
  // Only what is still out: an effect that went back by itself may be out again for someone else.
  if (!obj) return;
  if (SpawnPool* pool = Pools().PoolOf(obj); pool && pool->IsSpawned(obj)) pool->Despawn(obj);
}

// ---- making the fighter

void BaseCharacter::MakeFighter(const std::string& namePrefix) {
  if (!levelPowerInfo.empty()) gameObject()->SetName(namePrefix + currentPowerData().fighterName);
  _trans = transform();
  bodyTrans = _trans->Find("BODY");
  if (!bodyTrans) {
    log::Error("{}: the fighter template has no child \"BODY\"", name());
    // Falling back to the root keeps bodyTrans usable for the steps below, which use it without a
    // check.
    bodyTrans = _trans;
  }
  GameObject* aux = engine().CreateObject("tmpTrans", bodyTrans);
  aux->transform()->SetLocalPosition({0, 0, 0});
  aux->transform()->SetLocalScale({1, 1, 1});
  tmpTrans = aux->transform();

  effectSpam = GetComponent<FighterEffectSpam>();
  if (effectSpam) effectSpam->Init();
  audioHandle = GetComponent<AudioHandle>();
  if (audioHandle && !levelPowerInfo.empty())
    audioHandle->InitAudio(currentPowerData().soundData);
  ghostEffect = GetComponentInChildren<GhostEffect>(true);
  animator = GetComponent<SkeletonAnimator>();
  moveHandler = GetComponent<FighterMoveController2D>();
  // Setup goes on after this error; the methods here test these pointers for null before using
  // them.
  if (!animator || !moveHandler || !effectSpam || !audioHandle)
    log::Error("{}: the fighter template lacks one of SkeletonAnimator, FighterMoveController2D, "
               "FighterEffectSpam, AudioHandle", name());

  // The body's nodes (hit box, attack box) share the fighter's collision layer.
  SetLayerBelow(bodyTrans, gameObject()->layer());
  if (Transform* sprite = bodyTrans->Find("SPRITE")) sprite->SetLocalScale({15, 15, 1});
  else log::Error("{}: the fighter template has no child \"BODY/SPRITE\"", name());
  figure_ = bodyTrans->gameObject()->GetComponentInChildren<skel::SkeletonRenderer>(true);
  // Needs figure_ from the line before, otherwise only the number is stored and the renderer keeps
  // its old order.
  SetSpriteOrder(restingSpriteOrder_);
  Vector3 s = bodyTrans->localScale();
  auto sign = [](float f) { return f < 0 ? -1.0f : 1.0f; };  // a zero scale counts as positive
  // Keeps the facing but drops the size: (-0.8, 1.2, 1) becomes (-1, 1, 1), matching the scales
  // FaceOpponent sets later.
  bodyTrans->SetLocalScale({sign(s.x), sign(s.y), s.z});
}

}  // namespace ink
