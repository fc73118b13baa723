#pragma once
// The cover shown while the battle scene loads, and until the fight's start
// sequence takes it away. Part of the app-wide GUI (GlobalGUI).
// The cover's state is kept as plain values (the group's and the picture's
// alpha, the progress text and the bar's fill); the widgets bound below show
// them each frame, so the cover also works without any (tests).
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui

class LoadBattle : public Component {
 public:
  float canv = 0;          // alpha of the whole cover
  float LoadingImage = 0;  // alpha of the picture
  std::string progressTx;
  float imgProgress = 0;
  bool shown = false;
  // Widgets (optional): the fading group, the picture, the progress text and
  // bar, and the "HERO vs OPPONENT" title.
  ui::CanvasGroup* group = nullptr;
  ui::Image* picture = nullptr;
  ui::Text* progressText = nullptr;
  ui::Image* progressBar = nullptr;
  ui::Text* title = nullptr;
  ui::Text* subtitle = nullptr;

  static LoadBattle* Find();
  void Reflect(FieldVisitor& v) override;
  void LateUpdate() override;
  void EnterBattle(std::function<void()> callback);
  void HideLoadBattle();

 private:
  Sequence Fade(float to, std::function<void()> done);
  Sequence SceneLoad();
  void FillTitle();
};

}  // namespace ink
