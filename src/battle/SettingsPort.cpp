/*
 * Keeps the settings store in a service of the current engine, in memory at first; passing null to
 * SetSettingsStore leaves the present store in place.
 */
#include "battle/SettingsPort.h"

#include "platform/core/Engine.h"

namespace ink {

namespace {
struct SettingsHolder {
  std::shared_ptr<IntSettings> store = std::make_shared<MemoryIntSettings>();
};
}  // namespace

IntSettings& Settings() { return *Engine::Get().Service<SettingsHolder>().store; }

void SetSettingsStore(std::shared_ptr<IntSettings> store) {
  if (store) Engine::Get().Service<SettingsHolder>().store = std::move(store);
}

}  // namespace ink
