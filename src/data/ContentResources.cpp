/*
 * Sets the shared store's root on first use, so later calls keep it.
 */
#include "data/ContentResources.h"

#include "platform/core/Engine.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

ResourceStore& ContentResources(Engine& engine) {
  ResourceStore& store = engine.Service<ResourceStore>();
  if (store.root().empty()) {
    const std::string& dir = engine.config().contentDir;
    // An empty contentDir falls back to the build-time INKSTRIKE_CONTENT_DIR.
    store.SetRoot(dir.empty() ? std::string(INKSTRIKE_CONTENT_DIR) : dir);
  }
  return store;
}

}  // namespace ink
