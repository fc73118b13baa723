#include "services/RemoteConfig.h"

#include <cmath>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink {

RemoteConfig& RemoteConfig::Of(Engine& engine) { return engine.Service<RemoteConfig>(); }

void RemoteConfig::FetchDataAsync(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    log::Info("remote configuration: no {}; code defaults stay", file);
  } else {
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      log::Error("remote configuration: {} is not a JSON object; the previous values stay", file);
    } else {
      values_ = std::move(j);
      log::Info("Fetch completed successfully!");
    }
  }
  IsInit = true;
}

const nlohmann::json* RemoteConfig::Find(const std::string& key) const {
  if (!IsInit) return nullptr;
  auto it = values_.find(key);
  return it == values_.end() || it->is_null() ? nullptr : &*it;
}

double RemoteConfig::GetDoubleValue(const std::string& key, double valueDefault) const {
  const nlohmann::json* v = Find(key);
  if (!v) return valueDefault;
  if (v->is_number()) return v->get<double>();
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  if (v->is_string()) {
    try {
      size_t used = 0;
      double d = std::stod(v->get<std::string>(), &used);
      if (used == v->get<std::string>().size() && std::isfinite(d)) return d;
    } catch (...) {
    }
  }
  log::Warn("remote value {} is not a number; using {}", key, valueDefault);
  return valueDefault;
}

static long GetLong(double d, long fallback) {
  if (!std::isfinite(d) || d > 9.0e18 || d < -9.0e18) return fallback;
  return static_cast<long>(d);
}

long RemoteConfig::GetLongValue(const std::string& key, long valueDefault) const {
  return GetLong(GetDoubleValue(key, static_cast<double>(valueDefault)), valueDefault);
}

std::string RemoteConfig::GetStringValue(const std::string& key, const std::string& valueDefault) const {
  const nlohmann::json* v = Find(key);
  if (!v) return valueDefault;
  return v->is_string() ? v->get<std::string>() : v->dump();
}

bool RemoteConfig::GetBooleanValue(const std::string& key, bool valueDefault) const {
  const nlohmann::json* v = Find(key);
  if (!v) return valueDefault;
  if (v->is_boolean()) return v->get<bool>();
  return GetDoubleValue(key, valueDefault ? 1 : 0) != 0;
}

}  // namespace ink
