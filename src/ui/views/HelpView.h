#pragma once
// How to play: the moves, the special moves and the beam clash, from the main
// menu and the pause screen (the main menu opens the tutorial's view instead
// once the game has one).
#include "ui/ShellView.h"

namespace ink {

class HelpView : public ShellView {
 public:
  void Awake() override;
  void OnBack() override;

 private:
  bool bound_ = false;
};

}  // namespace ink
