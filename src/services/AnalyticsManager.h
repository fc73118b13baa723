#pragma once
// Analytics events.
// Stub: writes each event to the log; the JSON-lines sink comes with the services.
#include <string>

#include "platform/core/Singleton.h"

namespace ink {

class AnalyticsManager : public SingletonMono<AnalyticsManager> {
 public:
  void LogEvent(const std::string& name);
  const std::string& lastEvent() const { return last_; }

 private:
  std::string last_;
};

}  // namespace ink
