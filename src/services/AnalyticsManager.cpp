#include "services/AnalyticsManager.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace ink {

AnalyticsManager& AnalyticsManager::instance() { return Singleton<AnalyticsManager>::I(); }

void AnalyticsManager::Init(const std::string& filePath) {
  file_ = filePath;
  IsInit = true;
}

void AnalyticsManager::LogEvent(const std::string& name, const Params& params) {
  if (!IsInit) return;  // nothing is sent before the service is ready
  recent_.push_back({name, params});
  if (recent_.size() > 256) recent_.pop_front();
  if (file_.empty()) return;
  nlohmann::json j;
  j["event"] = name;
  nlohmann::json p = nlohmann::json::object();
  for (auto& [k, v] : params) p[k] = v;
  j["params"] = p;
  std::ofstream out(file_, std::ios::app);
  if (out) out << j.dump() << "\n";
  else log::Warn("analytics: cannot append to {}", file_);
}

void AnalyticsManager::earn_virtual_currency(const std::string& itemsID, const std::string& value,
                                             const std::string& action, const std::string& location) {
  LogEvent("earn_virtual_currency", {{"action", action}, {"itemsID", itemsID}, {"value", value}, {"location", location}});
}

void AnalyticsManager::spend_virtual_currency(const std::string& itemsID, const std::string& value,
                                              const std::string& action, const std::string& location) {
  LogEvent("spend_virtual_currency", {{"action", action}, {"itemsID", itemsID}, {"value", value}, {"location", location}});
}

}  // namespace ink
