#pragma once
// The engine's registry of named pools. A pool lives on a scene object and goes
// with it: when that object (or its scene) is destroyed the pool is forgotten,
// and instances spawned elsewhere become plain objects of their scene.
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"

namespace ink {

class Engine;
class GameObject;
class Transform;
class SpawnPool;
class PooledObject;

class PoolManager {
 public:
  explicit PoolManager(Engine& engine);
  PoolManager(const PoolManager&) = delete;
  PoolManager& operator=(const PoolManager&) = delete;
  ~PoolManager();

  // The pool of that name; created (object "<name>Pool" in the active scene,
  // or under parent) when there is none.
  SpawnPool* GetPool(const std::string& name, Transform* parent = nullptr);
  SpawnPool* FindPool(const std::string& name) const;
  bool HasPool(const std::string& name) const { return FindPool(name) != nullptr; }

  // The pool an instance came from (nullptr for other objects or when the pool is gone).
  SpawnPool* PoolOf(const GameObject* obj) const;
  // Gives an instance back to its pool; an instance whose pool is gone is destroyed.
  bool Despawn(GameObject* obj, float seconds = 0);

 private:
  friend class SpawnPool;
  void OnDestroyed(GameObject* go, Component* c);
  bool Register(SpawnPool* pool);
  void Unregister(SpawnPool* pool);

  Engine& engine_;
  int listenerId_ = 0;
  std::unordered_map<std::string, SpawnPool*> pools_;
  std::unordered_map<const GameObject*, SpawnPool*> roots_;
  std::unordered_map<const GameObject*, PooledObject*> items_;
};

// The current engine's pools.
PoolManager& Pools();

}  // namespace ink
