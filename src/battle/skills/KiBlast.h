#pragma once
// Small projectiles: the KI blast of the normal move and the counter shot.
// They fly straight along their right axis, test the whole step of each frame
// with a ray (so nothing is skipped at speed), and retire on the first thing
// they touch or when their life time runs out.
#include "battle/skills/BaseSkill.h"

namespace ink {

class Transform;

class KiBlast : public BaseSkill {
 public:
  float moveSpeed = 500;  // units per second
  float lifeTime = 5;     // seconds before the pool takes it back
  Transform* _mTrans = nullptr;
  bool isCollider = false;
  HitData hitData;

  void StartSkill(BaseCharacter* owner_) override;
  void GetDestroy() override;
  void Reflect(FieldVisitor& v) override;
  void Start() override { _mTrans = transform(); }
  void OnSpawned() override;
  void OnDespawned() override;
  void Update() override;

 protected:
  virtual HitDataIndexName HitIndex() const { return HitDataIndexName::NORMAL_MOVE; }
};

// The counter shot: a KI blast carrying the owner's counter hit.
class CounterKi : public KiBlast {
 protected:
  HitDataIndexName HitIndex() const override { return HitDataIndexName::COUNTER_ATK; }
};

}  // namespace ink
