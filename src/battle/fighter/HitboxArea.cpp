/*
 * Links a hit area to its fighter: Awake climbs from this node toward the root and keeps the
 * nearest BaseCharacter, unless parent is already set.
 */
#include "battle/fighter/HitboxArea.h"

#include "battle/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(HitboxArea);

void HitboxArea::Awake() {
  for (Transform* t = transform(); t && !parent; t = t->parent()) parent = t->gameObject()->GetComponent<BaseCharacter>();
}

void HitboxArea::Reflect(FieldVisitor& v) { v("size", size); }

}  // namespace ink
