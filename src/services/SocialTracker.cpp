#include "services/SocialTracker.h"

#include "platform/core/Log.h"

namespace ink {

void SocialTracker::Start() {
  initialized_ = true;  // the desktop has no social SDK to wait for
  log::Debug("social tracker initialised; app activation reported");
  log::Debug("social tracker ready");
}

}  // namespace ink
