#pragma once
// A named pool of template instances. Spawn takes a despawned instance (or makes
// one), puts it under the given parent, activates it and calls OnSpawned on its
// components; Despawn calls OnDespawned, deactivates it and parks it under the
// pool's own object. Instances are reused as they are: no reallocation.
//
//   SpawnPool* pool = Pools().GetPool("DialogManager");
//   pool->AddTemplate("UI/MessageDialog", 1);          // preload one
//   GameObject* d = pool->Spawn("MessageDialog", canvas);
//   pool->Despawn(d);                                  // or Despawn(d, 0.5f) on game time
//
// A component that needs its pool in OnSpawned asks Pools().PoolOf(gameObject()).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

class SpawnPool;
class PoolManager;

// Marks the root of every pooled instance.
class PooledObject final : public Component {
 public:
  SpawnPool* pool() const { return pool_; }
  bool spawned() const { return spawned_; }
  const std::string& templatePath() const { return path_; }

 private:
  friend class SpawnPool;
  friend class PoolManager;
  SpawnPool* pool_ = nullptr;
  std::string path_;
  bool spawned_ = false;
  uint32_t generation_ = 0;  // bumped on every spawn and despawn
};

class SpawnPool : public Component {
 public:
  struct Preload {
    std::string path;
    int amount = 0;
    void Reflect(FieldVisitor& v) {
      v("path", path, FieldOpt::Required);
      v("amount", amount, FieldOpt::Optional);
    }
  };
  // Template fields. poolName empty: the object's name without a trailing "Pool".
  std::string poolName;
  std::vector<Preload> preload;
  void Reflect(FieldVisitor& v) override {
    v("poolName", poolName);
    v("preload", preload);
  }

  void Awake() override;
  void Update() override;  // delayed despawns, on game time

  const std::string& key() const { return key_; }

  // Registers a template (resource path) and makes sure at least preloadAmount
  // instances exist, or as many as the template's root asks for with
  // "poolPreload" (how many a fight spawns at once, so none is built mid-fight).
  // Registering it again only raises the preload count.
  // Returns false (and logs the template's errors) when it cannot be built.
  bool AddTemplate(const std::string& path, int preloadAmount = 0);
  bool HasTemplate(const std::string& pathOrName) const;

  // An active instance under parent (default: the pool's object), at the
  // template's own local pose. Unregistered paths are registered on the way.
  GameObject* Spawn(const std::string& pathOrName, Transform* parent = nullptr);
  GameObject* Spawn(const std::string& pathOrName, Vector3 worldPosition, float worldRotation,
                    Transform* parent = nullptr);
  // Returns false (and logs) for an object this pool did not spawn or already took back.
  bool Despawn(GameObject* obj);
  // After seconds of game time; cancelled when the instance is despawned or
  // spawned again in between.
  bool Despawn(GameObject* obj, float seconds);
  void DespawnAll();
  bool IsSpawned(const GameObject* obj) const;

  int CountSpawned(const std::string& pathOrName = {}) const;
  int CountDespawned(const std::string& pathOrName = {}) const;
  int CountInstances(const std::string& pathOrName = {}) const;

 private:
  friend class PoolManager;
  struct Entry {
    std::string path, name;
    std::vector<PooledObject*> items;
    Vector3 localPosition{}, localScale{1, 1, 1};
    float localRotation = 0;
    int templatePreload = 0;  // the template's "poolPreload"
  };
  struct Delayed {
    PooledObject* item;
    uint32_t generation;
    double due;
  };
  void Register();
  Entry* FindEntry(const std::string& pathOrName);
  const Entry* FindEntry(const std::string& pathOrName) const;
  PooledObject* MakeInstance(Entry& e);
  PooledObject* ItemOf(const GameObject* obj) const;
  void Forget(PooledObject* item);  // its object is being freed
  void Orphan();                    // this pool is being freed

  std::string key_;
  bool registered_ = false;
  std::vector<Entry> entries_;
  std::vector<Delayed> delayed_;
  std::vector<Delayed> due_;
};

}  // namespace ink
