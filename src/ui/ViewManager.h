#pragma once
// The main scene's view stack and the battle's result popups.
// Stub: the battle calls only the popup layer reset and the revive popup here.
#include "platform/core/Singleton.h"

namespace ink {

class ViewManager : public SingletonMono<ViewManager> {
 public:
  void OnResetPopup();
  void ShowRevive();
  int reviveShown() const { return reviveShown_; }

 private:
  int reviveShown_ = 0;
};

}  // namespace ink
