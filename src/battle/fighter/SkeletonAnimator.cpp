#include "battle/fighter/SkeletonAnimator.h"

#include "battle/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"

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
  mSkeletonAnimation = GetComponentInChildren<skel::SkeletonAnimation>(true);
  if (!mSkeletonAnimation) {
    log::Warn("{}: no SkeletonAnimation below the fighter; animations are names only", name());
    return;
  }
  listeners_[0] = mSkeletonAnimation->AddStartListener([this](skel::TrackEntry&) { Disarm(); });
  listeners_[1] = mSkeletonAnimation->AddCompleteListener([this](skel::TrackEntry&) { Disarm(); });
  // Which hit description the blow uses is the attack code's table; the box itself is armed here.
  listeners_[2] = mSkeletonAnimation->AddEventListener([this](skel::TrackEntry&, const skel::EventData& e) {
    if (e.name == "Hit" && mAttackCollider) mAttackCollider->SetActive(true);
  });
}

void SkeletonAnimator::OnDestroy() {
  if (!mSkeletonAnimation || mSkeletonAnimation->destroyed()) return;
  for (int id : listeners_)
    if (id) mSkeletonAnimation->RemoveListener(id);
}

void SkeletonAnimator::Disarm() {
  if (mAttackCollider) mAttackCollider->SetActive(false);
}

void SkeletonAnimator::Play(const std::string& name) {
  if (mSkeletonAnimation) {
    mSkeletonAnimation->Play(name);  // the runtime knows what is current, finished or not
    current_ = name;
    return;
  }
  if (name == current_) return;
  current_ = name;
  Disarm();
}

void SkeletonAnimator::PlayAny(const std::string& name) {
  current_ = name;
  if (mSkeletonAnimation) mSkeletonAnimation->PlayAny(name);
  else Disarm();
}

void SkeletonAnimator::ChangeSkin(const std::string& name) {
  skin_ = name;
  if (mSkeletonAnimation && !mSkeletonAnimation->ChangeSkin(name))
    log::Error("{}: skeleton skin \"{}\" not found", this->name(), name);
}

}  // namespace ink
