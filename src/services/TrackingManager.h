#pragma once
// A tracking facade whose operations do nothing: callers report here, no service listens.
#include <string>

namespace ink {

class TrackingManager {
 public:
  void TrackEvent(const std::string&) {}
};

}  // namespace ink
