#pragma once
// The desktop's analytics service: each event and user property becomes one
// JSON object on its own line, with the time it happened (UTC), appended to a
// file. An empty path records nothing (the game keeps its own recent list).
#include <fstream>
#include <string>

#include "platform/services/AnalyticsService.h"

namespace ink::analytics {

class JsonLinesAnalytics : public AnalyticsService {
 public:
  explicit JsonLinesAnalytics(std::string path);

  DependencyStatus CheckAndFixDependencies() override;
  void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
  void SetUserId(const std::string& id) override { userId_ = id; }
  void SetSessionTimeout(int seconds) override { sessionTimeout_ = seconds; }
  bool LogEvent(const std::string& name, const Params& params) override;
  bool SetUserProperty(const std::string& name, const std::string& value) override;

  const std::string& path() const { return path_; }
  const std::string& userId() const { return userId_; }
  int sessionTimeout() const { return sessionTimeout_; }

  // "2026-05-01T12:34:56.789Z"
  static std::string TimestampNow();

 private:
  bool Write(const std::string& line);

  std::string path_;
  std::ofstream out_;
  bool enabled_ = true;
  bool warned_ = false;
  std::string userId_;
  int sessionTimeout_ = 1800;
};

}  // namespace ink::analytics
