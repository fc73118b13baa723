/*
 * Returns the identifier kept in the settings, or draws a new one, stores it and saves the
 * settings before handing it out.
 */
#include "platform/util/DeviceId.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"

namespace ink {
namespace {
constexpr const char* kKey = "deviceUniqueIdentifier";

bool LooksValid(const std::string& s) {
  // Uppercase digits fail too, so a stored value that is not exactly 32 lowercase hex digits is
  // replaced by a new one.
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::string DeviceUniqueIdentifier(Engine& engine) {
  SettingsStore& s = Settings(engine);
  std::string id = s.GetString(kKey, "");
  if (LooksValid(id)) return id;
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  id.clear();
  for (int i = 0; i < 32; ++i) id += kHex[rd() % 16];
  s.SetString(kKey, id);
  s.Save();
  return id;
}

std::string DeviceUniqueIdentifier() { return DeviceUniqueIdentifier(Engine::Get()); }

}  // namespace ink
