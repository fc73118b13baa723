#pragma once
// Analytics facade. On the desktop, events are appended as JSON lines to
// analytics.jsonl in the data directory once the facade is initialised.
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace ink {

class AnalyticsManager {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  struct Event {
    std::string name;
    Params params;
  };

  // The engine's facade (one per engine).
  static AnalyticsManager& instance();

  bool IsInit = false;
  // Opens the event file (empty path: keep events in memory only) and sets IsInit.
  void Init(const std::string& filePath);

  void LogEvent(const std::string& name, const Params& params = {});
  void earn_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                             const std::string& location);
  void spend_virtual_currency(const std::string& itemsID, const std::string& value, const std::string& action,
                              const std::string& location);

  // The most recent events, newest last (bounded), for tests and the debug overlay.
  const std::deque<Event>& recent() const { return recent_; }
  std::string lastEvent() const { return recent_.empty() ? std::string() : recent_.back().name; }
  void ClearRecent() { recent_.clear(); }

 private:
  std::string file_;
  std::deque<Event> recent_;
};

}  // namespace ink
