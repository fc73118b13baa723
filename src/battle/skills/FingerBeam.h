#pragma once
// A thin decorative beam from a fingertip; it grows until its owner's state
// despawns it and deals no damage.
#include "battle/skills/BaseSkill.h"

namespace ink {

namespace fx {
class BeamFx;
}
namespace physics {
class BoxCollider2D;
}
class SpawnPool;
class Transform;

class FingerBeam : public BaseSkill {
 public:
  Transform* startPoint = nullptr;
  Transform* midPoint = nullptr;
  Transform* endPoint = nullptr;
  float moveSpeed = 1;
  // Full world widths of the start cap, middle and head.
  float midSprWidth = 16, startSprWidth = 4, endSprWidth = 4;
  fx::BeamFx* currentMaterial = nullptr;  // the drawing of the middle (optional)
  float currentDistance = 0;
  float moveDirection = 1;
  physics::BoxCollider2D* boxCollider2D = nullptr;
  SpawnPool* spawnPool = nullptr;

  void StartSkill(BaseCharacter* owner_) override;
  void Reflect(FieldVisitor& v) override;
  void OnSpawned() override;
  void Update() override;
  // Stretch of the middle, as the texture scale it would get.
  float middleScale() const { return midSprWidth > 0 ? (currentDistance - startSprWidth - endSprWidth) / midSprWidth : 0; }

 private:
  void Place();
  bool measured_ = false;
};

}  // namespace ink
