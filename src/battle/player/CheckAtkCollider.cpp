/*
 * Turns an enabled attack box into at most one hit on an opponent. Enabling it looks up the
 * fighter's current animation and tells the fighter which hit data applies; each update then tests
 * the box until something is struck, and the fighter's hitOpponent takes over. The flag isChecked
 * carries the state between the two halves: once set, the box stays idle until it is enabled
 * again.
 */
#include "battle/player/CheckAtkCollider.h"

#include <cmath>
#include <string>

#include "battle/BaseCharacter.h"
#include "battle/fighter/SkeletonAnimator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(CheckAtkCollider);

// Matches the whole name exactly, row by row. The known flag is needed because NONE has two
// meanings: with known true the animation is listed and needs no hit from this box, with known
// false it is not listed at all.
HitDataIndexName CheckAtkCollider::IndexForAnimation(std::string_view anim, bool& known) {
  struct Row {
    std::string_view anim;
    HitDataIndexName index;
  };
  // The number in an animation's name does not give its index: "Atk_Combo_7" is ATK_COMBO_2, while
  // "Atk_Combo_1" is DASH_ATK. A new attack animation therefore needs its own row.
  static constexpr Row kTable[] = {
      {"Atk_Combo_0", HitDataIndexName::ATK_COMBO_1},      {"Atk_Combo_7", HitDataIndexName::ATK_COMBO_2},
      {"Atk_Combo_2", HitDataIndexName::ATK_COMBO_3},      {"Atk_Combo_3", HitDataIndexName::ATK_COMBO_4},
      {"Atk_Combo_3-Alt", HitDataIndexName::ATK_COMBO_4},  {"Atk_Combo_1", HitDataIndexName::DASH_ATK},
      {"Atk_Combo_4", HitDataIndexName::DASH_ATK},         {"Atk_Combo_5", HitDataIndexName::DASH_ATK},
      {"Atk_Strong_1", HitDataIndexName::SUPER_ATK_1},     {"Atk_Strong_Dash", HitDataIndexName::SUPER_ATK_PUSH},
      {"Counter_prepare", HitDataIndexName::COUNTER_ATK},
      {"Skill_Ultimate_Gale", HitDataIndexName::NONE},     {"Skill_Beam_Gale", HitDataIndexName::NONE},
      {"Skill_Ultimate_Blade", HitDataIndexName::NONE},    {"Normal_Skill_Twin", HitDataIndexName::NONE},
      {"Normal_Skill_Twin2", HitDataIndexName::NONE},
  };
  for (const Row& r : kTable)
    if (r.anim == anim) {
      known = true;
      return r.index;
    }
  known = false;
  return HitDataIndexName::NONE;
}

void CheckAtkCollider::Reflect(FieldVisitor& v) {
  v("size", size);
  v("opMask", opMask);
}

void CheckAtkCollider::FindParent() {
  _trans = transform();
  // Climbs from this object towards the root and stops at the nearest BaseCharacter. With none on
  // the way, parent stays null and Check does nothing.
  for (Transform* t = transform(); t && !parent; t = t->parent()) parent = t->gameObject()->GetComponent<BaseCharacter>();
}

void CheckAtkCollider::OnEnable() {
  if (!parent) FindParent();
  isChecked = false;
  if (!parent || !parent->animator) return;
  const std::string& anim = parent->animator->currentAnimation();
  bool known = false;
  const HitDataIndexName index = IndexForAnimation(anim, known);
  if (!known) {
    // Only logged: isChecked stays false, so the box still tests for a hit, and the fighter's hit
    // index is left as it was.
    log::Error("{}: animation \"{}\" raises a hit the attack table does not list", parent->name(), anim);
  } else if (index == HitDataIndexName::NONE) {
    isChecked = true;  // the skill of this animation hits by itself
  } else {
    parent->SetHitDataIndex(index);
  }
}

void CheckAtkCollider::Update() { Check(); }

void CheckAtkCollider::Check() {
  if (isChecked || !parent) return;
  // The box's own mask wins when it is non-zero; otherwise the fighter's is used. With both at 0
  // there is nothing to look for and the test is skipped.
  const uint32_t mask = opMask ? opMask : parent->opMask;
  if (!mask) return;
  const Vector3 p = transform()->position();
  physics::QueryFilter f(mask, parent->gameObject());
  // The cast has zero length, so it tests the box where it stands and the direction {1, 0} makes
  // no difference.
  const auto hit = physics::PhysicsWorld::Of(engine()).BoxCast({p.x, p.y}, size, transform()->rotation(), {1, 0}, 0, f);
  if (!hit) return;
  // Set before the fighter is told, so a call back into Check cannot strike twice. A miss returns
  // above and leaves the flag clear for the next update.
  isChecked = true;
  parent->hitOpponent({hit.point.x, hit.point.y, 0});
}

}  // namespace ink
