#pragma once
// Drives the fighter's skeleton (the SkeletonAnimation under the fighter): one
// looping or one-shot animation on track 0, and the skin. Animation starts and
// completions disarm the attack box; the "Hit" event arms it.
#include <string>
#include <string_view>

#include "data/HitData.h"

#include "platform/core/Component.h"

namespace ink {

namespace skel {
class SkeletonAnimation;
}
class GameObject;
class BaseCharacter;

// What a "Hit" event of an animation does.
enum class HitArm { Listed, Ignored, Unlisted };

class SkeletonAnimator : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  // Sets the animation unless it is already the current one; loops only "idle_3_1".
  void Play(const std::string& name);
  // Restarts the animation even when it is the current one.
  void PlayAny(const std::string& name);
  // Skeleton skin by name, slots back to the setup pose.
  void ChangeSkin(const std::string& name);

  const std::string& currentAnimation() const { return current_; }
  const std::string& skin() const { return skin_; }
  bool looping() const { return current_ == "idle_3_1"; }

  skel::SkeletonAnimation* mSkeletonAnimation = nullptr;
  GameObject* mAttackCollider = nullptr;
  BaseCharacter* mCharacter = nullptr;

  // The hit description an animation's "Hit" event selects (Listed), none for
  // skills that hit by themselves (Ignored), or an unknown animation (Unlisted).
  static HitArm HitIndexFor(std::string_view animation, HitDataIndexName& index);
  // Sets the hit index by the table and arms "ATK_COLLIDER".
  void OnHitEvent(const std::string& animation);

 private:
  void Disarm();
  std::string current_;
  std::string skin_;
  int listeners_[3] = {0, 0, 0};
};

}  // namespace ink
