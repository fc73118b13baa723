/*
 * Marks messaging as ready and logs it; nothing else starts here.
 */
#include "services/MessagingHook.h"

#include "platform/core/Log.h"

namespace ink {

void MessagingHook::OnInit() {
  ready_ = true;
  log::Info("messaging ready (no push service on the desktop)");
}

}  // namespace ink
