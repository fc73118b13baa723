#include "ui/ViewManager.h"

#include "platform/core/Log.h"

namespace ink {

void ViewManager::OnResetPopup() { log::Debug("ViewManager: popup layer reset"); }

void ViewManager::ShowRevive() {
  ++reviveShown_;
  log::Info("ViewManager: revive popup");
}

}  // namespace ink
