#pragma once
// The revive offer after the player's hero fell: ten seconds to revive by a
// video, by 100 gems, or (the first time the popup shows) for free; "no
// thanks" appears after three seconds. A revive restarts the fight opening with
// half the hero's HP; running out of time or refusing ends the fight as lost.
// The countdown stops while a video plays.
#include "platform/core/Sequence.h"
#include "ui/ResultPopup.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class PopupRevive : public ResultPopup {
 public:
  static constexpr const char* kTutorialKey = "revive.tut";
  ui::Image* imgProgress = nullptr;
  ui::Button* btnNoThank = nullptr;
  ui::Button* btnRevive = nullptr;
  ui::Button* btnReviveGem = nullptr;
  ui::Button* btnFree = nullptr;
  ui::Text* txtGem = nullptr;
  GameObject* objTutorial = nullptr;
  GameObject* objNormal = nullptr;
  float timer = 10;
  bool isPause = false;
  bool isInit = false;

  void Awake() override;
  void Update() override;
  void OnShow() override;

  void OnFree();
  void OnReviveGem();
  void OnReviveVideo();
  void OnNoThank();
  // What ended the offer: "", "free", "gems", "video", "declined", "timed out".
  const char* outcome() const { return outcome_; }

 private:
  Sequence ShowSequence();
  void Revive(const char* how);
  void Lose(const char* why);
  void Bind();
  SequenceHandle running_;
  const char* outcome_ = "";
  bool bound_ = false;
};

}  // namespace ink
