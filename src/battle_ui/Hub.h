#pragma once
// One fighter's HUD panel: avatar, HP bar with a trailing bar, KI number and bar.
// Stub: keeps the values the fighters report; widgets come with the battle HUD.
#include "platform/core/Component.h"

namespace ink {

class Hub : public Component {
 public:
  static constexpr float DelayTime = 0.8f;
  void SetAvatar(int charId, bool isPlayer);
  void SetHp(float hp);
  void SetKi(float ki, float maxKi);

  float hpFill() const { return hp_; }
  float ki() const { return ki_; }
  int avatarId() const { return avatar_; }

 private:
  float hp_ = 1;
  float ki_ = 0;
  int avatar_ = -1;
};

}  // namespace ink
