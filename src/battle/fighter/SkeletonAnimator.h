#pragma once
// Drives the fighter's skeleton: one looping or one-shot animation on track 0
// and the skin. Until the skeleton runtime is attached it only keeps the names,
// which is all the state machine and the traces read.
#include <string>

#include "platform/core/Component.h"

namespace ink {

class GameObject;
class BaseCharacter;

class SkeletonAnimator : public Component {
 public:
  void Awake() override;
  // Sets the animation unless it is already the current one; loops only "idle_3_1".
  void Play(const std::string& name);
  // Restarts the animation even when it is the current one.
  void PlayAny(const std::string& name);
  // Skeleton skin by name, slots back to the setup pose.
  void ChangeSkin(const std::string& name);

  const std::string& currentAnimation() const { return current_; }
  const std::string& skin() const { return skin_; }
  bool looping() const { return loop_; }
  // Times an animation was (re)started; lets callers see a restart of the same name.
  int startCount() const { return starts_; }

  GameObject* mAttackCollider = nullptr;
  BaseCharacter* mCharacter = nullptr;

 private:
  void Start(const std::string& name);
  std::string current_;
  std::string skin_;
  bool loop_ = false;
  int starts_ = 0;
};

}  // namespace ink
