#pragma once
// The device's persistent identifier: 32 hex digits, made once at random and
// kept in the settings store, so it never changes for this data folder.
#include <string>

namespace ink {

class Engine;

std::string DeviceUniqueIdentifier(Engine& engine);
std::string DeviceUniqueIdentifier();

}  // namespace ink
