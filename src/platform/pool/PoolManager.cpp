/*
 * Maps names to pools and objects to their pool or pooled instance, and keeps those maps true by
 * listening to the engine's destroy events. Pools add themselves through Register, and SpawnPool
 * writes items_ directly as it builds instances. OnDestroyed takes out whatever goes away, so the
 * plain pointers here do not outlive their objects.
 */
#include "platform/pool/PoolManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/SpawnPool.h"

namespace ink {

PoolManager::PoolManager(Engine& engine) : engine_(engine) {
  listenerId_ = engine_.AddDestroyListener([this](GameObject* go, Component* c) { OnDestroyed(go, c); });
}

PoolManager::~PoolManager() { engine_.RemoveDestroyListener(listenerId_); }

SpawnPool* PoolManager::FindPool(const std::string& name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? nullptr : it->second;
}

SpawnPool* PoolManager::GetPool(const std::string& name, Transform* parent) {
  if (SpawnPool* p = FindPool(name)) return p;
  // Should Awake register the pool before poolName is set, the key comes from this object's name
  // without "Pool", which is the same name.
  GameObject* go = engine_.CreateObject(name + "Pool", parent);
  auto* pool = go->AddComponent<SpawnPool>();
  pool->poolName = name;
  pool->Register();
  return pool;
}

bool PoolManager::Register(SpawnPool* pool) {
  auto [it, added] = pools_.emplace(pool->key(), pool);
  // The first pool of a name keeps it; registering that same pool again succeeds.
  if (!added && it->second != pool) {
    log::Warn("pool \"{}\" exists already (on \"{}\"); the one on \"{}\" is not registered", pool->key(),
              it->second->gameObject()->name(), pool->gameObject()->name());
    return false;
  }
  roots_[pool->gameObject()] = pool;
  return true;
}

void PoolManager::Unregister(SpawnPool* pool) {
  pool->Orphan();
  // The name may belong to another pool, so the entry goes only if it is this one.
  if (auto it = pools_.find(pool->key()); it != pools_.end() && it->second == pool) pools_.erase(it);
  std::erase_if(roots_, [&](auto& kv) { return kv.second == pool; });
  pool->registered_ = false;
}

SpawnPool* PoolManager::PoolOf(const GameObject* obj) const {
  auto it = items_.find(obj);
  return it == items_.end() ? nullptr : it->second->pool();
}

bool PoolManager::Despawn(GameObject* obj, float seconds) {
  if (!obj || obj->destroyed()) return false;
  if (SpawnPool* p = PoolOf(obj)) return p->Despawn(obj, seconds);
  engine_.Destroy(obj);  // its pool is gone: nothing to give it back to
  return true;
}

void PoolManager::OnDestroyed(GameObject* go, Component* c) {
  if (c) {  // one component removed
    if (auto* pool = ComponentCast<SpawnPool>(c); pool && pool->registered_) Unregister(pool);
    if (auto* item = ComponentCast<PooledObject>(c)) {
      if (item->pool_) item->pool_->Forget(item);
      items_.erase(go);
    }
    return;
  }
  // Pools go first: Unregister can erase entries of items_, so the lookup there must come after
  // it.
  if (auto it = roots_.find(go); it != roots_.end()) Unregister(it->second);
  if (auto it = items_.find(go); it != items_.end()) {
    if (it->second->pool_) it->second->pool_->Forget(it->second);
    items_.erase(it);
  }
}

PoolManager& Pools() { return Engine::Get().Service<PoolManager>(); }

}  // namespace ink
