#pragma once
// The cover shown while the battle scene loads. Part of the app-wide GUI.
// The widgets are plain values until the UI kit lands: the group's and the
// picture's alpha, the progress text and the bar's fill.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace ink {

class LoadBattle : public Component {
 public:
  float canv = 0;          // alpha of the whole cover
  float LoadingImage = 0;  // alpha of the picture
  std::string progressTx;
  float imgProgress = 0;
  bool shown = false;

  static LoadBattle* Find();
  void EnterBattle(std::function<void()> callback);
  void HideLoadBattle();

 private:
  Sequence Fade(float to, std::function<void()> done);
  Sequence SceneLoad();
};

}  // namespace ink
