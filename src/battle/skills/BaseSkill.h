#pragma once
// A skill object that a special move launches (beams, blasts, ultras). The move
// state hands the fight over with StartSkill; the skill reports back to that
// state through ReloadState(SuperSkillReloadParam).
#include "platform/core/Component.h"

namespace ink {

class BaseCharacter;

class BaseSkill : public Component {
 public:
  virtual void StartSkill(BaseCharacter* owner) { owner_ = owner; }
  // A screen tap of the owner during a beam clash.
  virtual void OwnerPushSpeed(float /*speed*/) {}
  BaseCharacter* owner() const { return owner_; }

 protected:
  BaseCharacter* owner_ = nullptr;
};

}  // namespace ink
