/*
 * Runs three ultra attacks on one shared course. StartSkill resets the state and copies the
 * owner's ultra hit, Update counts the delay down, and after that each frame goes through Act to
 * Detect, which asks Query for contacts and passes fighters to OnHitBox. FinalBlow sets
 * isEndSkill, which stops both Update and the loop in Detect. A skill's own StartSkill calls the
 * shared one first, since the flurry splits the hitData filled there and the scale must be stored
 * before it is set to zero.
 */
#include "battle/skills/UltraSkills.h"

#include <array>
#include <cmath>

#include "battle/BaseCharacter.h"
#include "battle/camera/CameraFxHandle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/BeamFx.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/tween/TweenManager.h"

namespace ink {

REGISTER_COMPONENT(UltraSweepBeam);
REGISTER_COMPONENT(UltraSphere);
REGISTER_COMPONENT(UltraFlurry);

namespace {
constexpr float kSlowMotion = 0.3f;
constexpr float kCloseUpSize = 100.0f;
CameraFxHandle* Camera() { return CameraFxHandle::Exists() ? CameraFxHandle::I() : nullptr; }
float AngleOf(Vector2 v) { return std::atan2(v.y, v.x) * kRad2Deg; }
}  // namespace

// ---- shared -----------------------------------------------------------------

void UltraSkill::Reflect(FieldVisitor& v) {
  v("height", height);
  v("moveSpeed", moveSpeed);
  v("delay", delay);
}

// The scale is read once, before the first growth tween sets it to zero, and then kept. A pooled
// object that was put away half grown still grows to its template size the next time.
Vector3 UltraSkill::FullScale() {
  if (!scaleKnown_) {
    fullScale_ = transform()->localScale();
    scaleKnown_ = true;
  }
  return fullScale_;
}

void UltraSkill::StartSkill(BaseCharacter* owner_) {
  _mTrans = transform();
  FullScale();
  BaseSkill::StartSkill(owner_);
  isEndSkill = isCheckHitKiBeam = canHitOp = false;
  currentSpeed = moveSpeed;
  oppSpeed = 0;
  _coolDown = delay;
  CopyOwnerHit(HitDataIndexName::ULTRA_MOVE, hitData);
}

void UltraSkill::PlayerCloseUp(bool slowClock) {
  if (!OwnerIsPlayer()) return;
  if (slowClock) engine().time().timeScale = kSlowMotion;
  if (auto* cam = Camera()) cam->ShowP1(kCloseUpSize);
}

void UltraSkill::Update() {
  if (!owner || isEndSkill) return;
  float dt = engine().time().deltaTime;
  if (_coolDown > 0) {
    _coolDown -= dt;
    // The frame that ends the delay only puts the clock and camera back; Act first runs on the
    // next frame. The flurry leaves the clock alone here because it never slowed it.
    if (_coolDown <= 0 && OwnerIsPlayer()) {
      if (RestoresClock()) engine().time().timeScale = 1;
      if (auto* cam = Camera()) cam->ResetShow();
    }
    return;
  }
  Act(dt);
}

void UltraSkill::Detect() {
  std::array<physics::RaycastHit2D, kSkillQueryMax> hits{};
  int n = Query(hits);
  for (int i = 0; i < n && !isEndSkill; ++i) {
    BaseCharacter* target = nullptr;
    const physics::RaycastHit2D& hit = hits[static_cast<size_t>(i)];
    Contact c = ClassifyContact(hit.collider, isCheckHitKiBeam, canHitOp, currentSpeed, target);
    // Stop ends the test for this frame, so contacts later in the list are not looked at.
    if (c == Contact::Stop) return;
    if (c != Contact::HitBox) continue;
    OnHitBox(target, Vector3(hit.point));
    // The blow may have put this object away, in which case the contacts still in the list must
    // not be acted on.
    if (!gameObject()->activeInHierarchy()) return;
  }
}

// Asks the same shape as Detect but runs no clash rules and changes no state, so it can be called
// without landing a blow.
bool UltraSkill::CanHitOppenent() {
  std::array<physics::RaycastHit2D, kSkillQueryMax> hits{};
  int n = Query(hits);
  for (int i = 0; i < n; ++i)
    if (hits[static_cast<size_t>(i)].collider->gameObject() != gameObject() &&
        IsFighterHitBox(hits[static_cast<size_t>(i)].collider))
      return true;
  return false;
}

void UltraSkill::FinalBlow(BaseCharacter* target, const HitData& hit, Vector3 point, bool withFx) {
  // The flag goes up before the hit and the owner's message, so nothing they set off can land
  // another blow through Update or Detect.
  isEndSkill = true;
  if (owner) owner->PlaySound(hit.hitSound);
  DeliverHit(target, hit, point);
  if (withFx) SpawnEffect(hit.hitFx, point);
  SendToOwner(true, false, false);
}

// ---- sweeping beam ----------------------------------------------------------

void UltraSweepBeam::Reflect(FieldVisitor& v) {
  UltraSkill::Reflect(v);
  v.Ref("tfStart", tfStart);
  v.Ref("tfEnd", tfEnd);
  v.Ref("lineRenderer", lineRenderer);
  v.Ref("box", box);
  v("delayScale", delayScale);
}

void UltraSweepBeam::StartSkill(BaseCharacter* owner_) {
  UltraSkill::StartSkill(owner_);
  PlayerCloseUp(true);
  _skillDirect = owner && owner->Flip() ? -1.0f : 1.0f;
  Vector2 up = owner ? owner->Up() : Vector2::Up();
  // AngleOf measures from the right axis while the beam runs along up: an up of (0, 1) gives 90,
  // and 90 - 90 leaves the beam unrotated. This comes before the end point is placed, which reads
  // base->up().
  transform()->SetRotation(AngleOf(up) - 90.0f);
  Transform* base = tfStart ? tfStart : transform();
  if (tfEnd) tfEnd->SetPosition(base->position() + Vector3(base->up() * height));
  Vector3 full = FullScale();
  transform()->SetLocalScale({0, 0, full.z});
  // A growth tween left from an earlier use would otherwise work against the new one.
  Tweens().Kill(transform());
  // With a delay of 0.5 and a delayScale of 0.2, growth waits 0.2 and takes 0.3, which adds up to
  // the delay. A delayScale above the delay gives a duration of 0, not a negative one.
  Tweens().Scale(transform(), full, std::max(delay - delayScale, 0.0f)).SetDelay(delayScale);
  if (box) {
    box->size = {15, height};
    // The box is centred half a length above the base: with height 100 and the base at local y 10,
    // the centre is 60 and the box spans 10 to 110.
    box->offset = {0, base->localPosition().y + height / 2};
  }
  if (lineRenderer) lineRenderer->SetLength(height);
}

int UltraSweepBeam::Query(std::span<physics::RaycastHit2D> out) {
  Transform* base = tfStart ? tfStart : transform();
  // Contacts come from a ray without width along the beam, not from the box sized in StartSkill.
  return physics::PhysicsWorld::Of(engine()).RaycastAll(base->position(), base->up(), height,
                                                        physics::QueryFilter(targetMask, gameObject()), out);
}

void UltraSweepBeam::Act(float dt) {
  // Here moveSpeed is a turning rate in degrees per second: 40 turns the beam 0.8 degrees in a
  // 0.02 s frame. _skillDirect reverses the sweep for a flipped owner.
  transform()->SetLocalRotation(transform()->localRotation() - dt * moveSpeed * _skillDirect);
  Detect();
}

void UltraSweepBeam::OnHitBox(BaseCharacter* target, Vector3 point) { FinalBlow(target, hitData, point, true); }

// ---- energy sphere ----------------------------------------------------------

void UltraSphere::StartSkill(BaseCharacter* owner_) {
  UltraSkill::StartSkill(owner_);
  PlayerCloseUp(true);
  if (owner && owner->oppenent) {
    Vector2 to = Vector2(owner->oppenent->transform()->position() - transform()->position());
    // Two fighters on the same spot give no direction to aim in, so the rotation is then kept.
    if (to.SqrMagnitude() > 1e-8f) transform()->SetRotation(AngleOf(to));
  }
  Vector3 full = FullScale();
  transform()->SetLocalScale({0, 0, full.z});
  Tweens().Kill(transform());
  Tweens().Scale(transform(), full, delay).SetEase(Ease::OutBack);
}

int UltraSphere::Query(std::span<physics::RaycastHit2D> out) {
  // A cast over distance 0 is an overlap test: a circle of radius height around the sphere's
  // position.
  return physics::PhysicsWorld::Of(engine()).CircleCastAll(transform()->position(), height, Vector2::Right(), 0,
                                                           physics::QueryFilter(targetMask, gameObject()), out);
}

void UltraSphere::Act(float dt) {
  // The opponent's push slows the sphere for one step: 300 against 100 moves it at 200. It is
  // cleared right after, so it must be pushed again for each step, and a push that arrives during
  // Detect counts in the next one.
  transform()->Translate(Vector3(transform()->right() * (dt * (currentSpeed - oppSpeed))));
  oppSpeed = 0;
  Detect();
}

void UltraSphere::OnHitBox(BaseCharacter* target, Vector3 point) { FinalBlow(target, hitData, point, true); }

// ---- flurry -----------------------------------------------------------------

void UltraFlurry::Reflect(FieldVisitor& v) {
  UltraSkill::Reflect(v);
  v("standOff", standOff, FieldOpt::Optional);
}

void UltraFlurry::StartSkill(BaseCharacter* owner_) {
  UltraSkill::StartSkill(owner_);
  PlayerCloseUp(false);
  if (owner && owner->oppenent) {
    // Next to the target on the owner's side; an owner already that close stays put.
    const Vector3 op = owner->oppenent->transform()->position();
    const Vector3 me = owner->transform()->position();
    const Vector2 toMe = Vector2(me - op);
    const float d = std::sqrt(toMe.SqrMagnitude());
    // From 96 units away with a standOff of 24, toMe is scaled by 0.25 and the owner lands 24
    // units from the target on the same side.
    if (d > standOff) owner->transform()->SetPosition(op + Vector3(toMe * (standOff / d)));
  }
  // The effect is not among the copied fields, so OnHitBox takes it from hitData. Damage and push
  // are set separately below.
  auto copy = [&](HitData& h) {
    h = HitData{};
    h.index = hitData.index;
    h.hitType = hitData.hitType;
    h.hitDirection = hitData.hitDirection;
    h.friction = hitData.friction;
    h.hitSound = hitData.hitSound;
    h.stunTime = hitData.stunTime;
    h.moveTime = hitData.moveTime;
    h.canCounter = hitData.canCounter;
    h.canBreakBlock = hitData.canBreakBlock;
  };
  copy(hitNormal);
  copy(hitEnd);
  hitNormal.pushForce = hitData.pushForce / 100;
  hitEnd.pushForce = hitData.pushForce;
  // Whole-number division keeps the total exact: 103 gives five hits of 20 and a last blow of 3.
  hitNormal.dame = hitData.dame / kSmallHits;
  hitEnd.dame = hitData.dame % kSmallHits;
  hitTime = 0;
  lastHitTime = 0;
}

int UltraFlurry::Query(std::span<physics::RaycastHit2D> out) {
  // The circle follows the owner, because OnHitBox moves this object to each contact point.
  Vector2 at = owner ? Vector2(owner->transform()->position()) : Vector2(transform()->position());
  return physics::PhysicsWorld::Of(engine()).CircleCastAll(at, height, Vector2::Right(), 0,
                                                           physics::QueryFilter(targetMask, gameObject()), out);
}

void UltraFlurry::Act(float /*dt*/) { Detect(); }

void UltraFlurry::OnHitBox(BaseCharacter* target, Vector3 point) {
  if (hitTime < kSmallHits) {
    float now = static_cast<float>(engine().time().time);
    // Contacts within 0.15 s of the last small hit are dropped. Once five have landed this gate no
    // longer applies, and the next contact is the final blow.
    if (now - lastHitTime <= kSmallHitInterval) return;
    ++hitTime;
    lastHitTime = now;
    DeliverHit(target, hitNormal, point);
    transform()->SetPosition(point);
    if (owner) owner->PlaySound(hitNormal.hitSound);
    return;
  }
  // The last strike lands with the ultra's impact; it is set on the target so
  // the impact knows the owner as the fighter farther from it.
  SpawnEffect(hitData.hitFx, {target->transform()->position().x, point.y, point.z});
  // No effect is asked for here, as the one above has already been spawned.
  FinalBlow(target, hitEnd, point, false);
}

}  // namespace ink
