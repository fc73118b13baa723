#pragma once
// The cover shown while a scene loads: a full-screen picture, a progress bar
// and "{0}%". ShowBackground fades it in and then loads the scene; the new
// scene takes it away (the tutorial at once, the menus once their first view
// has walked in).
#include <memory>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui

class LoadMainMenu : public Component {
 public:
  ui::CanvasGroup* canv = nullptr;  // fades the whole cover
  ui::Text* progressTx = nullptr;
  ui::Image* LoadingImage = nullptr;  // the full-screen picture
  ui::Image* imgProgress = nullptr;   // a filled bar

  void Reflect(FieldVisitor& v) override;
  void Awake() override;

  // Covers the screen, then loads the scene with that build index.
  void ShowBackground(int insceneIndex);
  void HideBackground();
  bool shown() const { return shown_; }
  int percent() const { return percent_; }

 private:
  Sequence LoadSequence(int sceneIndex);
  void SetAlpha(float a);
  void FadeTo(float to, std::function<void()> done);
  bool shown_ = false;
  int percent_ = 0;
  SequenceHandle load_;
};

}  // namespace ink
