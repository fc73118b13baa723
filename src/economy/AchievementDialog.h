#pragma once
// The ad-watching reward: ten finished rewarded videos in a game day earn one
// epic key, once a day. Nodes: CurrentAdsWatched, ProgressBar (a filled
// image), imageButtonCollect (the collect button), txtCollect, BtnBack.
#include <memory>
#include <string>

#include "ui/BaseDialog.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui

class AchievementDialog : public BaseDialog {
 public:
  static constexpr const char* kAlreadyCollected = "You have already collect your reward today!!";
  static constexpr const char* kNotReady = "You need to watch 10 video ads to collect rewards!!";

  ui::Text* CurrentAdsWatched = nullptr;
  ui::Image* ProgressBar = nullptr;
  ui::Image* imageButtonCollect = nullptr;
  std::string spriteReady = "button_green", spriteNotReady = "button_grey";
  bool isReadyToCollect = false;
  ui::Text* txtCollect = nullptr;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Setup(std::shared_ptr<DialogParams> p) override;
  void Update() override;
  void OnCollect();
  void OnBack();
};

}  // namespace ink
