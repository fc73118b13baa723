#pragma once
// The straight beam of the ultimate move: grows from the hands toward the
// opponent, swallows small projectiles, locks with an opposing beam in a
// pushing contest (a clash), deals up to five small hits and a final blow.
#include <array>

#include "battle/skills/BaseSkill.h"

namespace ink {

namespace fx {
class BeamFx;
}
namespace physics {
class BoxCollider2D;
}
class Transform;

class BeamWave : public BaseSkill {
 public:
  static constexpr float kGrowthPerSpeed = 3.0f;   // units per second per unit of push speed
  static constexpr float kSmallHitInterval = 0.15f;
  static constexpr int kSmallHits = 5;

  // Authored.
  float height = 16;  // thickness of the beam's hit box
  Transform* startPoint = nullptr;
  Transform* midPoint = nullptr;
  Transform* endPoint = nullptr;
  float moveSpeed = 1;
  fx::BeamFx* lineRenderer = nullptr;  // optional drawing from start to head
  bool isOneHit = false;
  HitDataIndexName hitdataIndexName = HitDataIndexName::ULTIMATE_MOVE_0;
  HitDataIndexName hitDataIndexNameNormal = HitDataIndexName::ULTIMATE_MOVE_1;
  // World widths of the start cap, the middle and the head; the shortest beam
  // is start + head.
  float startSprWidth = 8, midSprWidth = 16, endSprWidth = 8;

  // Run time.
  Transform* _mTrans = nullptr;
  float currentSpeed = 1;
  float oppSpeed = 0;
  float currentDistance = 0;
  float moveDirection = 1;
  physics::BoxCollider2D* boxCollider2D = nullptr;
  SpawnPool* spawnPool = nullptr;
  HitData hitNormal, hitData, fxHit;
  float lastHitTime = 0;
  int hitTime = 0;
  bool isCheckHitKiBeam = false;
  bool canHitOp = false;
  bool isEndSkill = false;

  void StartSkill(BaseCharacter* owner_) override;
  void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
  void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
  bool CanHitOppenent() override;

  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void OnSpawned() override;
  void Update() override;

  void RestBox();
  void ResetSkill();
  float minDistance() const { return startSprWidth + endSprWidth; }

 private:
  void Move(float dt);
  void Detect();
  void PlaceHead(float along);
  Vector2 Direction() const;
  std::array<physics::RaycastHit2D, kSkillQueryMax>& Buffer();
  bool boxLooked_ = false;
};

}  // namespace ink
