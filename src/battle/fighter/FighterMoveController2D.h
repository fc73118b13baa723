#pragma once
// Moves a fighter inside the arena: clamps every displacement to the arena's
// bounds, stops attack lunges at the opponent's body, keeps the edge flags of
// the current frame and picks teleport targets around the opponent.
//
// The fighter's root stands at its feet, so the body's centre (root plus the
// body box's offset at the setup pose) is the point the bounds are measured
// from: the body's bottom touches the ground when the feet do.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"

namespace ink {

class MapInfo;
namespace physics {
class BoxCollider2D;
}

class FighterMoveController2D : public Component {
 public:
  struct CharacterCollisionState2D {
    bool right = false, left = false, above = false, below = false;
    bool becameGroundedThisFrame = false, wasGroundedLastFrame = false;
    void reset() { right = left = above = below = becameGroundedThisFrame = false; }
    bool hasCollision() const { return below || right || left || above; }
  };

  static constexpr float checkMapValue = 2.0f;  // edge detection distance, world units
  static constexpr float kDashDistance = 20.0f;

  MapInfo* mapInfo = nullptr;           // found by tag "MAP" unless set
  physics::LayerMask EnemyMask = 0;     // the opponent's body layers
  Vector2 colliderSize{20, 40};         // body size for edge detection
  physics::BoxCollider2D* bodyBoxCollider = nullptr;
  Transform* _mTrans = nullptr;
  CharacterCollisionState2D collisionState;
  Vector2 velocity;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Moves by delta (world units), clamped to the arena.
  void move(Vector2 delta);
  // As move, and stopped at the opponent's body (attack and counter lunges).
  void moveATK(Vector2 delta);
  // A random offset of length 20; the caller adds the opponent's position.
  Vector2 CalDashPosition(Vector2 target);

  void moveHorizontally(Vector2& delta) const;
  void moveVertically(Vector2& delta) const;
  void moveEnemy(Vector2& delta) const;
  // The edge flags of this frame (wasGroundedLastFrame, reset, the four edges, became grounded).
  void CheckMapCollider();

  bool isGrounded() const { return collisionState.below; }
  // On the ground right now (the `below` rule at the current position): states
  // that move and land in the same frame ask this rather than the frame's flag.
  bool isGround() const;
  bool becameGroundedThisFrame() const { return collisionState.becameGroundedThisFrame; }
  bool wasGroundedLastFrame() const { return collisionState.wasGroundedLastFrame; }
  bool hitWall() const { return collisionState.left || collisionState.right; }
  bool hitSky() const { return collisionState.above; }

  // Half the body box (scaled with the body); colliderSize / 2 without a box.
  Vector2 BodyHalfSize() const;
  // The point the bounds are measured from: root + the body's centre offset.
  Vector2 BodyCenter() const;
  Vector2 centerOffset{0, 20};  // taken from the body box at creation

 private:
  void Translate(Vector2 delta);
  void FindParts();
};

}  // namespace ink
