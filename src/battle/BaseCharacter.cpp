#include "battle/BaseCharacter.h"

#include <cmath>

#include "battle/BattleTrace.h"
#include "battle/fighter/AudioHandle.h"
#include "battle/fighter/FighterEffectSpam.h"
#include "battle/fighter/FighterMoveController2D.h"
#include "battle/fighter/GhostEffect.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "battle_ui/Hub.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

void BaseCharacter::Reflect(FieldVisitor& v) {
  v("opMask", opMask);
  v("canBeAtkCombo", canBeAtkCombo);
}

void BaseCharacter::Reborn() {
  SetHP(maxHP / 2);
  _isDead = false;
}

void BaseCharacter::InitFighter(std::vector<CharacterInfo>) {}

void BaseCharacter::PlayAnimation(const std::string& animName) {
  if (animator) animator->Play(animName);
}

void BaseCharacter::PlaySound(SoundIndex sound) {
  if (audioHandle) audioHandle->PlaySound(sound);
}

void BaseCharacter::OnDead() {
  _isDead = true;
  if (hub) hub->SetHp(0);
}

void BaseCharacter::SetHP(int32_t value) {
  _hp = value;
  if (value <= 0) {
    OnDead();
  } else if (hub) {
    hub->SetHp(maxHP > 0 ? static_cast<float>(value) / static_cast<float>(maxHP) : 0.0f);
  }
}

void BaseCharacter::SetKI(float value) {
  _ki = value;
  if (hub) hub->SetKi(value, maxKI);
}

bool BaseCharacter::Flip() const { return bodyTrans && bodyTrans->localScale().x < 0; }

Vector2 BaseCharacter::Up() const { return bodyTrans ? bodyTrans->up() : Vector2::Up(); }

const HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
  return levelPowerInfo.empty() ? nullptr : currentPowerData().FindHitData(index);
}

bool BaseCharacter::isGround() const { return moveHandler ? moveHandler->isGround() : true; }

namespace {
// Turns t so that its world x axis points along dir (no change for a zero vector).
void PointRightAxis(Transform* t, Vector2 dir) {
  if (dir.SqrMagnitude() < 1e-10f) return;
  t->SetRotation(std::atan2(dir.y, dir.x) * kRad2Deg);
}
void SetLayerBelow(Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (Transform* c : t->children()) SetLayerBelow(c, layer);
}
}  // namespace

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
  PointRightAxis(bodyTrans, right ? toOp : -toOp);
}

void BaseCharacter::UpdateFacingEnemy() { FaceOpponent(false, true); }
void BaseCharacter::ForceFacingEnemy() { FaceOpponent(true, false); }
void BaseCharacter::StopFacingEnemy() {
  if (bodyTrans) bodyTrans->SetRotation(0);
}

Vector2 BaseCharacter::GetOpDirection() const {
  if (!oppenent) return isFacingRight ? Vector2::Right() : -Vector2::Right();
  return Vector2(oppenent->transform()->position() - transform()->position()).Normalized();
}

Vector2 BaseCharacter::GetAtkDirection() const {
  if (isGround() || !oppenent) {
    Vector2 r = transform()->right();
    return isFacingRight ? r : -r;
  }
  return GetOpDirection();
}

Vector3 BaseCharacter::CalculatorSpawnPosition(Vector3 offset) {
  if (!tmpTrans) return transform()->TransformPoint(offset);
  tmpTrans->SetLocalPosition(offset);
  return tmpTrans->position();
}

void BaseCharacter::MakeFighter(const std::string& namePrefix) {
  if (!levelPowerInfo.empty()) gameObject()->SetName(namePrefix + currentPowerData().fighterName);
  _trans = transform();
  bodyTrans = _trans->Find("BODY");
  if (!bodyTrans) {
    log::Error("{}: the fighter template has no child \"BODY\"", name());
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
  if (!animator || !moveHandler || !effectSpam || !audioHandle)
    log::Error("{}: the fighter template lacks one of SkeletonAnimator, FighterMoveController2D, "
               "FighterEffectSpam, AudioHandle", name());

  // The body's nodes (hit box, attack box) share the fighter's collision layer.
  SetLayerBelow(bodyTrans, gameObject()->layer());
  if (Transform* sprite = bodyTrans->Find("SPRITE")) sprite->SetLocalScale({15, 15, 1});
  else log::Error("{}: the fighter template has no child \"BODY/SPRITE\"", name());
  Vector3 s = bodyTrans->localScale();
  auto sign = [](float f) { return f < 0 ? -1.0f : 1.0f; };  // a zero scale counts as positive
  bodyTrans->SetLocalScale({sign(s.x), sign(s.y), s.z});
}

void BaseCharacter::SwitchState(BasicState* next, bool alertOpponent) {
  if (_isDead || !next) return;
  BasicState* prev = currentState;
  if (prev) prev->ExitState();
  currentState = next;
  if (auto* trace = BattleTrace::Active()) trace->StateChanged(*this, prev, *next);
  next->EnterState();
  if (alertOpponent && oppenent) oppenent->AlertAI(currentState->ID());
}

}  // namespace ink
