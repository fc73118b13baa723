#pragma once
// The three ultra skills: a giant beam sweeping across the arena, a thrown
// energy sphere, and a flurry of blows around the opponent. Each waits out a
// start-up delay, then tests its own shape every frame and follows the beams'
// clash rules (the same tags, first-contact rule and owner messages); only a
// BeamWave on the other side can lose a clash against them.
#include <span>

#include "battle/skills/BaseSkill.h"

namespace ink {

namespace fx {
class BeamFx;
}
namespace physics {
class BoxCollider2D;
}
class Transform;

// What the three share; each concrete skill adds its shape and its blow.
class UltraSkill : public BaseSkill {
 public:
  Transform* _mTrans = nullptr;
  float height = 100;   // beam length, or radius of the sphere or flurry
  float moveSpeed = 1;
  float delay = 0.5f;   // start-up delay, seconds
  float currentSpeed = 1;
  float oppSpeed = 0;
  HitData hitData;
  bool isCheckHitKiBeam = false;
  bool canHitOp = false;
  bool isEndSkill = false;
  float _coolDown = 0;

  void StartSkill(BaseCharacter* owner_) override;
  void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
  void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
  bool CanHitOppenent() override;
  void Reflect(FieldVisitor& v) override;
  void Start() override { _mTrans = transform(); }
  void Update() override;

 protected:
  // The skill's test shape, nearest first.
  virtual int Query(std::span<physics::RaycastHit2D> out) = 0;
  virtual void Act(float dt) = 0;
  // A fighter's hit box in the shape.
  virtual void OnHitBox(BaseCharacter* target, Vector3 point) = 0;
  // Whether the end of the start-up delay puts the clock back to 1.
  virtual bool RestoresClock() const { return true; }
  // Runs the shape test and the shared contact rules.
  void Detect();
  // One final blow: sound, hit, effect, skill-finished.
  void FinalBlow(BaseCharacter* target, const HitData& hit, Vector3 point, bool withFx);
  // Slow motion and the player's close-up, only for the player's skills.
  void PlayerCloseUp(bool slowClock);
  // The scale the template gave the skill (kept across re-use from the pool).
  Vector3 FullScale();

 private:
  bool scaleKnown_ = false;
  Vector3 fullScale_{1, 1, 1};
};

class UltraSweepBeam : public UltraSkill {
 public:
  Transform* tfStart = nullptr;
  Transform* tfEnd = nullptr;
  fx::BeamFx* lineRenderer = nullptr;
  physics::BoxCollider2D* box = nullptr;
  float delayScale = 0.2f;
  float _skillDirect = 1;

  void StartSkill(BaseCharacter* owner_) override;
  void Reflect(FieldVisitor& v) override;

 protected:
  int Query(std::span<physics::RaycastHit2D> out) override;
  void Act(float dt) override;
  void OnHitBox(BaseCharacter* target, Vector3 point) override;
};

class UltraSphere : public UltraSkill {
 public:
  void StartSkill(BaseCharacter* owner_) override;

 protected:
  int Query(std::span<physics::RaycastHit2D> out) override;
  void Act(float dt) override;
  void OnHitBox(BaseCharacter* target, Vector3 point) override;
};

class UltraFlurry : public UltraSkill {
 public:
  static constexpr int kSmallHits = 5;
  static constexpr float kSmallHitInterval = 0.15f;
  int hitTime = 0;
  float lastHitTime = 0;
  HitData hitNormal, hitEnd;
  // How far from the target the owner lands (world units between their
  // nodes): one body width, so the two figures stand apart, within reach.
  float standOff = 24;

  void Reflect(FieldVisitor& v) override;
  void StartSkill(BaseCharacter* owner_) override;

 protected:
  int Query(std::span<physics::RaycastHit2D> out) override;
  void Act(float dt) override;
  void OnHitBox(BaseCharacter* target, Vector3 point) override;
  bool RestoresClock() const override { return false; }
};

}  // namespace ink
