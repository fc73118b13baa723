#include "platform/util/GlobalData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(GlobalData);

void GlobalData::Awake() {
  Engine& e = engine();
  GameObject* self = gameObject();
  e.DontDestroyOnLoad(self);
  auto& cache = e.Service<GlobalDataRegistry>().cache;
  const std::string& name = self->name();
  if (auto it = cache.find(name); it != cache.end() && it->second != self) {
    if (name == kEventSystem) {
      // Destroy marks it gone now (nothing finds it); the memory goes at the
      // end of the frame, since this Awake still runs on it.
      e.Destroy(self);
      return;
    }
    e.Destroy(it->second);
  }
  cache[name] = self;
  registeredAs_ = name;
}

void GlobalData::OnDestroy() {
  if (registeredAs_.empty()) return;
  auto& cache = engine().Service<GlobalDataRegistry>().cache;
  if (auto it = cache.find(registeredAs_); it != cache.end() && it->second == gameObject()) cache.erase(it);
}

GameObject* GlobalData::Find(const std::string& name) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  auto* reg = e->FindService<GlobalDataRegistry>();
  if (!reg) return nullptr;
  auto it = reg->cache.find(name);
  return it == reg->cache.end() || it->second->destroyed() ? nullptr : it->second;
}

}  // namespace ink
