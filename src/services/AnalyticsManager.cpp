#include "services/AnalyticsManager.h"

#include "platform/core/Log.h"

namespace ink {

void AnalyticsManager::LogEvent(const std::string& name) {
  last_ = name;
  log::Debug("analytics: {}", name);
}

}  // namespace ink
