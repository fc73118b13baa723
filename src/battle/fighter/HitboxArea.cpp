#include "battle/fighter/HitboxArea.h"

#include "battle/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(HitboxArea);

void HitboxArea::Awake() {
  for (Transform* t = transform(); t && !parent; t = t->parent()) parent = t->gameObject()->GetComponent<BaseCharacter>();
  if (auto* c = GetComponent<physics::Collider2D>(); c && !c->owner && parent) c->owner = parent->gameObject();
}

}  // namespace ink
