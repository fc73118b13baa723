#pragma once
// Movement of a fighter within the arena: moves clamped to the arena bounds,
// attack lunges that stop at the opponent's body, edge flags refreshed once
// per frame, and teleport targets around the opponent.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class MapInfo;

class FighterMoveController2D : public Component {
 public:
  struct CharacterCollisionState2D {
    bool right = false, left = false, above = false, below = false;
    bool becameGroundedThisFrame = false, wasGroundedLastFrame = false;
    void reset() { right = left = above = below = becameGroundedThisFrame = false; }
    bool hasCollision() const { return below || right || left || above; }
  };

  static constexpr float checkMapValue = 2.0f;

  MapInfo* map = nullptr;  // set by the battle driver; without it the default arena bounds
  uint32_t EnemyMask = 0;
  Vector2 colliderSize{20, 40};
  Vector2 bodySize{20, 40};  // the body box used for clamping and lunges
  CharacterCollisionState2D collisionState;
  Vector2 velocity;

  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void move(Vector2 delta);
  void moveATK(Vector2 delta);
  Vector2 CalDashPosition(Vector3 target);
  void CheckMapCollider();

  bool isGround() const;
  bool isGrounded() const { return collisionState.below; }
  bool becameGroundedThisFrame() const { return collisionState.becameGroundedThisFrame; }
  bool wasGroundedLastFrame() const { return collisionState.wasGroundedLastFrame; }
  bool hitWall() const { return collisionState.left || collisionState.right; }
  bool hitSky() const { return collisionState.above; }

 private:
  void Clamp(Vector2& delta) const;
  void Bounds(float& l, float& r, float& g, float& s) const;
};

}  // namespace ink
