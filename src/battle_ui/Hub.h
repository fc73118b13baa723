#pragma once
// One fighter's HUD panel: portrait, HP bar with a trailing damage bar, KI
// number and KI bar. Widgets are the child nodes IMG_AVATAR (FighterPortrait),
// IMG_HP, IMG_DELAYHP, IMG_KI (filled images), TXT_KI and TXT_NAME (texts);
// any of them may be missing, the values are kept either way. It follows one
// side of the fight (Follow): the fight announces HP, KI and who joined.
#include <string>

#include "battle/BattleEvents.h"
#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui
class FighterPortrait;

class Hub : public Component, public BattleListener {
 public:
  static constexpr float DelayTime = 0.8f;
  static constexpr float TrailSpeed = 0.3f;  // of the bar per second

  FighterPortrait* IMG_AVATAR = nullptr;
  ui::Image* IMG_HP = nullptr;
  ui::Image* IMG_DELAYHP = nullptr;
  ui::Text* TXT_KI = nullptr;
  ui::Image* IMG_KI = nullptr;
  ui::Text* TXT_NAME = nullptr;
  float mLastTime = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Shows the player's fighter (true) or the opponent (false) from now on.
  void Follow(bool playerSide);
  void OnFighterJoined(const BaseCharacter& f, int charId) override;
  void OnHpChanged(const BaseCharacter& f, int32_t hp, int32_t maxHp) override;
  void OnKiChanged(const BaseCharacter& f, float ki, float maxKi) override;

  // Player: the hero's portrait at its current rank step; opponent: its table
  // portrait. Any failure leaves the avatar unchanged.
  void SetAvatar(int charId, bool isPlayer);
  // The portrait of this skin.
  void SetAvatar(const std::string& skinName);
  void SetHp(float hp);  // fraction 0..1
  void SetKi(float ki, float maxKi);
  // Advances the trailing bar by dt seconds of game time (Update uses the frame's).
  void Tick(float dt);

  float hpFill() const { return hp_; }
  float delayFill() const { return delay_; }
  float ki() const { return ki_; }
  float kiFill() const { return kiFill_; }
  const std::string& kiText() const { return kiText_; }
  int avatarId() const { return avatar_; }

 private:
  void Bind();
  void Show();
  float hp_ = 1, delay_ = 1, ki_ = 0, kiFill_ = 0;
  std::string kiText_ = "0";
  int avatar_ = -1;
  bool bound_ = false;
  bool playerSide_ = false;
  BattleSubscription subscription_;
};

}  // namespace ink
