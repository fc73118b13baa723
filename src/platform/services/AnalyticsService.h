#pragma once
// What the game needs of an analytics service: a dependency check, then named
// events with text parameters, user properties and a user id. The desktop
// build appends them to a JSON-lines file (JsonLinesAnalytics).
#include <string>
#include <utility>
#include <vector>

namespace ink::analytics {

using Params = std::vector<std::pair<std::string, std::string>>;

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailablePermission, UnavailableOther };
const char* DependencyStatusName(DependencyStatus s);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Whether the service can run here; nothing else is called unless it answers Available.
  virtual DependencyStatus CheckAndFixDependencies() = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetSessionTimeout(int seconds) = 0;
  // Returns false when the event could not be recorded.
  virtual bool LogEvent(const std::string& name, const Params& params) = 0;
  virtual bool SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace ink::analytics
