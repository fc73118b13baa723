#pragma once
// The fighter's attack box (on the node "ATK_COLLIDER"). An animation's "Hit"
// event activates it (SkeletonAnimator); while active it tests its box against
// the opponent's layers: the first touch calls the fighter's hitOpponent with
// the contact point, and one activation hits at most once.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {

class BaseCharacter;

class CheckAtkCollider : public Component {
 public:
  BaseCharacter* parent = nullptr;
  Vector2 size{26, 30};  // the box, in the node's frame
  uint32_t opMask = 0;   // empty: the fighter's opponent mask
  Transform* _trans = nullptr;
  bool isChecked = false;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;
  // One test of the box; public so tests can run it without a frame.
  void Check();

 private:
  void FindParent();
};

}  // namespace ink
