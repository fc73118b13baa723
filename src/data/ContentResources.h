#pragma once
// The resource store of the current engine, rooted at its content folder.
// Whoever registers a store as an engine service first decides its root;
// otherwise it is created here from EngineConfig::contentDir.
namespace ink {

class Engine;
class ResourceStore;

ResourceStore& ContentResources(Engine& engine);

}  // namespace ink
