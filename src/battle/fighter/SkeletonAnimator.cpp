#include "battle/fighter/SkeletonAnimator.h"

#include "battle/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(SkeletonAnimator);

namespace {
GameObject* FindDescendant(Transform* t, const std::string& name) {
  for (auto* c : t->children()) {
    if (c->gameObject()->name() == name) return c->gameObject();
    if (auto* g = FindDescendant(c, name)) return g;
  }
  return nullptr;
}
}  // namespace

void SkeletonAnimator::Awake() {
  mAttackCollider = FindDescendant(transform(), "ATK_COLLIDER");
  mCharacter = GetComponent<BaseCharacter>();
}

void SkeletonAnimator::Play(const std::string& name) {
  if (name == current_) return;
  Start(name);
}

void SkeletonAnimator::PlayAny(const std::string& name) { Start(name); }

void SkeletonAnimator::Start(const std::string& name) {
  current_ = name;
  loop_ = name == "idle_3_1";
  ++starts_;
  // Any start disarms the attack box; the "Hit" event arms it again.
  if (mAttackCollider) mAttackCollider->SetActive(false);
}

void SkeletonAnimator::ChangeSkin(const std::string& name) { skin_ = name; }

}  // namespace ink
