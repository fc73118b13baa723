/*
 * Hands out instances of templates and takes them back for reuse instead of destroying them. An
 * entry holds a template's instances and its own pose; Spawn picks a free instance or builds one,
 * resets its pose, activates it and calls OnSpawned through its active subtree, and Despawn calls
 * OnDespawned, deactivates it and moves it back under the pool. The manager's items_ map leads
 * from an object to its PooledObject. Hooks may spawn, despawn or destroy objects, so state is
 * checked again after them.
 */
#include "platform/pool/SpawnPool.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/PoolManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

REGISTER_COMPONENT(SpawnPool);

namespace {
std::string LastSegment(const std::string& path) {
  auto p = path.rfind('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

// Every component of the active part of the subtree, parents first. Index
// loops and no scratch list: hooks may add components or spawn more.
void Broadcast(GameObject* go, bool spawned) {
  if (!go->activeInHierarchy() || go->destroyed()) return;
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (c->destroyed()) continue;
    if (spawned) c->OnSpawned();
    else c->OnDespawned();
    if (go->destroyed()) return;
  }
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) Broadcast(t->GetChild(i)->gameObject(), spawned);
}
}  // namespace

void SpawnPool::Register() {
  // Awake, GetPool and AddTemplate all call this, and whichever comes first fixes the key.
  // Changing poolName later has no effect.
  if (registered_) return;
  if (key_.empty()) {
    key_ = poolName;
    if (key_.empty()) {
      key_ = gameObject()->name();
      // "FirePool" gives "Fire", but plain "Pool" stays, as stripping it would leave an empty key.
      if (key_.size() > 4 && key_.ends_with("Pool")) key_.resize(key_.size() - 4);
    }
  }
  registered_ = engine().Service<PoolManager>().Register(this);
}

void SpawnPool::Awake() {
  Register();
  delayed_.reserve(32);  // timed despawns of a busy fight, without growing mid-fight
  for (auto& p : preload) AddTemplate(p.path, p.amount);
}

// A short name shared by two templates finds the one added first. The pointer goes stale when
// entries_ grows, so look it up again after anything that may add a template.
SpawnPool::Entry* SpawnPool::FindEntry(const std::string& pathOrName) {
  for (auto& e : entries_)
    if (e.path == pathOrName || e.name == pathOrName) return &e;
  return nullptr;
}

const SpawnPool::Entry* SpawnPool::FindEntry(const std::string& pathOrName) const {
  return const_cast<SpawnPool*>(this)->FindEntry(pathOrName);
}

bool SpawnPool::HasTemplate(const std::string& pathOrName) const { return FindEntry(pathOrName) != nullptr; }

PooledObject* SpawnPool::MakeInstance(Entry& e) {
  AssetErrors errors;
  GameObject* go = engine().Service<ResourceStore>().InstantiateInactive(engine(), e.path, transform(), errors);
  if (!go) {
    log::Error("pool \"{}\": cannot build template \"{}\":\n{}", key_, e.path, errors.Join());
    return nullptr;
  }
  if (e.items.empty()) {  // the template's own pose, restored on every spawn
    e.localPosition = go->transform()->localPosition();
    e.localRotation = go->transform()->localRotation();
    e.localScale = go->transform()->localScale();
  }
  auto* item = go->AddComponent<PooledObject>();
  item->pool_ = this;
  item->path_ = e.path;
  e.items.push_back(item);
  // Lets the manager and ItemOf get from an object to its item without searching the pools.
  engine().Service<PoolManager>().items_[go] = item;
  return item;
}

bool SpawnPool::AddTemplate(const std::string& path, int preloadAmount) {
  Register();
  Entry* e = FindEntry(path);
  if (!e) {
    if (!engine().Service<ResourceStore>().Exists(path)) {
      log::Error("pool \"{}\": template \"{}\" not found ({})", key_, path,
                 engine().Service<ResourceStore>().FilePath(path));
      return false;
    }
    entries_.push_back({path, LastSegment(path), {}, {}, {1, 1, 1}, 0});
    e = &entries_.back();
    AssetErrors errors;
    // The template may ask for its own preload count, held to 0 to 256: 1000 becomes 256. Without
    // a whole number there it stays 0.
    if (const nlohmann::json* j = engine().Service<ResourceStore>().LoadJson(path, errors))
      if (auto it = j->find("poolPreload"); it != j->end() && it->is_number_integer())
        e->templatePreload = static_cast<int>(std::clamp<int64_t>(it->get<int64_t>(), 0, 256));
  }
  // The larger request wins, and existing instances count: with 2 built, 3 asked for here and 5 by
  // the template, 3 more are made.
  preloadAmount = std::max(preloadAmount, e->templatePreload);
  while (static_cast<int>(e->items.size()) < preloadAmount)
    if (!MakeInstance(*e)) return false;
  return true;
}

GameObject* SpawnPool::Spawn(const std::string& pathOrName, Transform* parent) {
  Entry* e = FindEntry(pathOrName);
  if (!e) {
    if (!AddTemplate(pathOrName, 0)) return nullptr;
    e = FindEntry(pathOrName);
  }
  PooledObject* item = nullptr;
  for (auto* it : e->items)
    if (!it->spawned_ && !it->gameObject()->destroyed()) { item = it; break; }
  if (!item) {
    // An index survives entries_ growing during the build; the pointer e would not.
    size_t index = static_cast<size_t>(e - entries_.data());
    item = MakeInstance(*e);
    if (!item) return nullptr;
    e = &entries_[index];
  }
  GameObject* go = item->gameObject();
  // Set before activation, so a hook that spawns the same template cannot be given this instance.
  item->spawned_ = true;
  ++item->generation_;
  Transform* t = go->transform();
  t->SetParent(parent ? parent : transform(), false);
  // Restored after the change of parent, because local values are relative to the new one.
  t->SetLocalPosition(e->localPosition);
  t->SetLocalRotation(e->localRotation);
  t->SetLocalScale(e->localScale);
  t->SetAsLastSibling();
  go->SetActive(true);
  if (go->destroyed() || !item->spawned_) return go->destroyed() ? nullptr : go;  // a hook took it back
  Broadcast(go, true);
  return go->destroyed() ? nullptr : go;
}

GameObject* SpawnPool::Spawn(const std::string& pathOrName, Vector3 worldPosition, float worldRotation,
                             Transform* parent) {
  // Placed before activation, so OnEnable and OnSpawned see the final pose.
  Entry* e = FindEntry(pathOrName);
  if (!e && !AddTemplate(pathOrName, 0)) return nullptr;
  e = FindEntry(pathOrName);
  // The first instance records the template's own pose into the entry; make it
  // now, or it would overwrite the placement below.
  if (e->items.empty() && !MakeInstance(*e)) return nullptr;
  e = FindEntry(pathOrName);
  // The placement is lent to the entry for one plain Spawn call and put back afterwards, so later
  // spawns get the template's pose again.
  Vector3 keepPos = e->localPosition;
  float keepRot = e->localRotation;
  Transform* target = parent ? parent : transform();
  e->localPosition = target->InverseTransformPoint(worldPosition);
  // A world rotation of 90 under a target turned by 30 becomes a local 60.
  e->localRotation = worldRotation - target->rotation();
  GameObject* go = Spawn(pathOrName, parent);
  // Looked up again because hooks may have grown entries_, or cleared it by destroying the pool.
  if ((e = FindEntry(pathOrName))) {
    e->localPosition = keepPos;
    e->localRotation = keepRot;
  }
  return go;
}

PooledObject* SpawnPool::ItemOf(const GameObject* obj) const {
  if (!obj) return nullptr;
  auto& items = engine().Service<PoolManager>().items_;
  auto it = items.find(obj);
  // An instance of another pool counts as unknown here.
  return (it != items.end() && it->second->pool_ == this) ? it->second : nullptr;
}

bool SpawnPool::IsSpawned(const GameObject* obj) const {
  PooledObject* item = ItemOf(obj);
  return item && item->spawned_ && !obj->destroyed();
}

bool SpawnPool::Despawn(GameObject* obj) {
  PooledObject* item = ItemOf(obj);
  if (!item) {
    log::Warn("pool \"{}\": cannot despawn \"{}\": not an instance of this pool", key_, obj ? obj->name() : "null");
    return false;
  }
  if (!item->spawned_ || obj->destroyed()) return false;  // already back, or going away
  // Cleared before the hooks run, so a hook that despawns the same object again gets false instead
  // of recursing.
  item->spawned_ = false;
  ++item->generation_;
  // Must come before SetActive(false), since Broadcast skips inactive objects.
  Broadcast(obj, false);
  if (obj->destroyed()) return true;
  obj->SetActive(false);
  obj->transform()->SetParent(transform(), false);
  return true;
}

bool SpawnPool::Despawn(GameObject* obj, float seconds) {
  if (seconds <= 0) return Despawn(obj);
  PooledObject* item = ItemOf(obj);
  if (!item || !item->spawned_) {
    log::Warn("pool \"{}\": cannot despawn \"{}\" later: not spawned from this pool", key_,
              obj ? obj->name() : "null");
    return false;
  }
  // The generation ties the timer to this use. Noted at 1, it no longer matches after a despawn
  // (2) and a new spawn (3), so the new use is not cut short.
  delayed_.push_back({item, item->generation_, engine().time().time + seconds});
  return true;
}

void SpawnPool::Update() {
  if (delayed_.empty()) return;
  // The small slack keeps rounding from pushing a despawn to the next frame.
  const double now = engine().time().time + 1e-6;
  // Despawn hooks may add more delayed entries: take the due ones out first
  // (into a kept buffer, so steady use allocates nothing).
  due_.clear();
  std::erase_if(delayed_, [&](const Delayed& d) {
    if (d.due > now) return false;
    due_.push_back(d);
    return true;
  });
  for (size_t i = 0; i < due_.size(); ++i) {
    const Delayed d = due_[i];
    // An earlier hook in this loop may have destroyed the item, and Forget and Orphan clear
    // delayed_ but not due_. The search compares pointers only, so d.item is not read until it is
    // known to be listed.
    bool alive = false;
    for (auto& e : entries_)
      if (std::find(e.items.begin(), e.items.end(), d.item) != e.items.end()) alive = true;
    if (alive && d.item->spawned_ && d.item->generation_ == d.generation) Despawn(d.item->gameObject());
  }
}

void SpawnPool::DespawnAll() {
  // Collected first, because despawn hooks may change the entries and their lists.
  std::vector<GameObject*> out;
  for (auto& e : entries_)
    for (auto* it : e.items)
      if (it->spawned_) out.push_back(it->gameObject());
  for (auto* go : out) Despawn(go);
}

int SpawnPool::CountSpawned(const std::string& pathOrName) const {
  int n = 0;
  // An empty name counts across all templates.
  for (auto& e : entries_)
    if (pathOrName.empty() || e.path == pathOrName || e.name == pathOrName)
      for (auto* it : e.items) n += it->spawned_ ? 1 : 0;
  return n;
}

int SpawnPool::CountDespawned(const std::string& pathOrName) const {
  return CountInstances(pathOrName) - CountSpawned(pathOrName);
}

int SpawnPool::CountInstances(const std::string& pathOrName) const {
  int n = 0;
  for (auto& e : entries_)
    if (pathOrName.empty() || e.path == pathOrName || e.name == pathOrName) n += static_cast<int>(e.items.size());
  return n;
}

void SpawnPool::Forget(PooledObject* item) {
  for (auto& e : entries_) std::erase(e.items, item);
  // Drops its timers too, so delayed_ keeps no pointer to an item that is going away. The caller
  // erases it from items_.
  std::erase_if(delayed_, [&](const Delayed& d) { return d.item == item; });
  item->pool_ = nullptr;
}

void SpawnPool::Orphan() {
  auto& items = engine().Service<PoolManager>().items_;
  for (auto& e : entries_)
    for (auto* it : e.items) {
      // With no pool set, a surviving instance that is destroyed later does not call Forget on a
      // pool that is gone. Out of items_, it is treated by PoolManager::Despawn as a plain object
      // and destroyed.
      it->pool_ = nullptr;
      items.erase(it->gameObject());
    }
  entries_.clear();
  delayed_.clear();
}

}  // namespace ink
