/*
 * Finds the store and social links and opens them on the device. Pick does the lookup for both,
 * settings first and content second, and Open treats an empty result as no link.
 */
#include "ui/Links.h"

#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/util/Device.h"

namespace ink {
namespace {
std::string Pick(Engine& engine, const char* settingKey, const char* configKey) {
  std::string url = Settings(engine).GetString(settingKey, "");
  if (url.empty()) {
    AssetErrors errors;
    // A missing file, a missing key or a value that is not a string leaves the link empty.
    if (const Json* j = ContentResources(engine).LoadJson("Config/Links", errors);
        j && j->is_object() && j->contains(configKey) && (*j)[configKey].is_string())
      url = (*j)[configKey].get<std::string>();
  }
  // Links from either source pass this check. A rejected setting gives an empty result; the
  // content link is not tried in its place.
  if (!url.empty() && !Device::SafeLink(url)) {
    log::Warn("the {} link is not a plain http(s) link; it is not used", configKey);
    return "";
  }
  return url;
}
}  // namespace

std::string Links::Store(Engine& engine) { return Pick(engine, "store.url", "store"); }
std::string Links::Social(Engine& engine) { return Pick(engine, "social.url", "social"); }

bool Links::Open(Engine& engine, const std::string& url, const char* what) {
  if (url.empty()) {
    log::Info("{}: no link configured", what);
    return false;
  }
  return Device::Of(engine).OpenLink(url);
}

}  // namespace ink
