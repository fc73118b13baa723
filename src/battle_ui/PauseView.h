#pragma once
// The pause screen of a fight: freezes game time (and with it the fight clock)
// while shown; resume, help and leave the fight.
#include "ui/View.h"

namespace ink {

class PauseView : public View {
 public:
  void Awake() override;
  void Update() override;
  bool PreWalkIn() override;
  void OnBack() override { OnResume(); }

  void OnResume();
  void OnHelp();
  void OnExit();

 private:
  bool bound_ = false;
};

}  // namespace ink
