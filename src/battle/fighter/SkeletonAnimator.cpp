/*
 * Plays named animations on the fighter's skeleton and ties the attack box to them. Awake
 * registers listeners on the skeleton: a start or a completion switches the box off, and a "Hit"
 * event looks the animation up, gives the character its hit index and then switches the box on.
 * That order means the index is in place before the box can touch anything. Without a skeleton,
 * names are still tracked and the box is disarmed directly.
 */
#include "battle/fighter/SkeletonAnimator.h"

#include "battle/BaseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace ink {

REGISTER_COMPONENT(SkeletonAnimator);

namespace {
// Depth-first search that excludes t itself. A match deep under an earlier child wins over a later
// sibling; null means no match.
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
  // The callbacks capture `this`, so their ids are kept for OnDestroy to remove them before this
  // object goes away.
  listeners_[0] = mSkeletonAnimation->AddStartListener([this](skel::TrackEntry&) { Disarm(); });
  listeners_[1] = mSkeletonAnimation->AddCompleteListener([this](skel::TrackEntry&) { Disarm(); });
  listeners_[2] = mSkeletonAnimation->AddEventListener([this](skel::TrackEntry& entry, const skel::EventData& e) {
    if (e.name == "Hit") OnHitEvent(entry.name());
  });
}

// Names must match exactly, and index is written just for Listed; in the other cases the caller's
// value is untouched.
HitArm SkeletonAnimator::HitIndexFor(std::string_view animation, HitDataIndexName& index) {
  struct Row {
    std::string_view anim;
    HitDataIndexName index;
  };
  static constexpr Row kTable[] = {
      {"Atk_Combo_0", HitDataIndexName::ATK_COMBO_1},     {"Atk_Combo_7", HitDataIndexName::ATK_COMBO_2},
      {"Atk_Combo_2", HitDataIndexName::ATK_COMBO_3},     {"Atk_Combo_3", HitDataIndexName::ATK_COMBO_4},
      {"Atk_Combo_3-Alt", HitDataIndexName::ATK_COMBO_4}, {"Atk_Combo_1", HitDataIndexName::DASH_ATK},
      {"Atk_Combo_4", HitDataIndexName::DASH_ATK},        {"Atk_Combo_5", HitDataIndexName::DASH_ATK},
      {"Atk_Strong_1", HitDataIndexName::SUPER_ATK_1},    {"Atk_Strong_Dash", HitDataIndexName::SUPER_ATK_PUSH},
      {"Counter_prepare", HitDataIndexName::COUNTER_ATK},
  };
  // Skills that hit by themselves.
  static constexpr std::string_view kSelfHitting[] = {"Skill_Ultimate_Gale", "Skill_Beam_Gale", "Skill_Ultimate_Blade",
                                                      "Normal_Skill_Twin", "Normal_Skill_Twin2"};
  for (const Row& r : kTable)
    if (r.anim == animation) {
      index = r.index;
      return HitArm::Listed;
    }
  for (std::string_view n : kSelfHitting)
    if (n == animation) return HitArm::Ignored;
  return HitArm::Unlisted;
}

void SkeletonAnimator::OnHitEvent(const std::string& animation) {
  HitDataIndexName index{};
  switch (HitIndexFor(animation, index)) {
    // Returns without arming, so a skill that deals its own hits does not also strike with the
    // melee box.
    case HitArm::Ignored: return;
    case HitArm::Listed:
      if (mCharacter) mCharacter->SetHitDataIndex(index);
      break;
    case HitArm::Unlisted:
      log::Error("{}: animation \"{}\" raises \"Hit\" but has no hit description; the previous one is used", name(),
                 animation);
      break;
  }
  if (mAttackCollider) mAttackCollider->SetActive(true);
}

void SkeletonAnimator::OnDestroy() {
  // The skeleton may be torn down first, in which case there is nothing to unregister from. An id
  // of 0 marks a listener that was never added.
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
  // No start event arrives without a skeleton, so a change of name stands in for it and disarms
  // the box.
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
  // Recorded even when the skeleton lacks the skin, so skin() tells what was last asked for.
  skin_ = name;
  if (mSkeletonAnimation && !mSkeletonAnimation->ChangeSkin(name))
    log::Error("{}: skeleton skin \"{}\" not found", this->name(), name);
}

}  // namespace ink
