/*
 * Runs the game frame by frame and owns its scenes, objects, services and frame hooks. Step starts
 * waiting components, updates them, ticks sequences and finally frees what was queued for
 * destruction. Scenes own the objects, so the behaviour lists, destroy queues and singleton slots
 * hold bare pointers that must be cleared before an object is freed; RetireComponent and
 * DestroyNow do that. Game callbacks may create or destroy objects at nearly every point, which is
 * why loops run by index over sizes taken beforehand and list entries are nulled first and
 * compacted at frame end.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace ink {
namespace {
// One pointer per thread: an engine made on one thread is not current on another.
thread_local Engine* g_current = nullptr;
constexpr int kPersistentSceneIndex = -1;
}  // namespace

// Component::isActiveAndEnabled, inline for the frame loops.
inline bool Engine::Live(const Component* c) {
  return c->enabled_ && !c->destroyed_ && c->gameObject_ && c->gameObject_->activeInHierarchy();
}

Engine::Engine(EngineConfig cfg) : config_(std::move(cfg)) {
  // Remembered so that nested engines unwind: destroying this one while it is current brings the
  // earlier one back.
  previous_ = g_current;
  g_current = this;
  uint64_t seed = config_.seed;
  // Setting the low bit keeps a clock seed from being 0.
  if (seed == 0) seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
  random_.Seed(seed);
  active_ = std::make_unique<Scene>(0, "Untitled");
  active_->loaded_ = true;
  persistent_ = std::make_unique<Scene>(kPersistentSceneIndex, "DontDestroyOnLoad");
  persistent_->loaded_ = true;
}

Engine::~Engine() {
  Engine* prev = g_current;
  g_current = this;  // destructors of components may reach the engine
  // Sequences go first, so none is left to resume while the objects are torn down.
  sequences_.Clear();
  UnloadScene(*active_);
  UnloadScene(*persistent_);
  UnloadScene(*active_);  // persistent objects' OnDestroy may have made some
  hooks_.clear();
  // Services go in reverse order of creation: later ones may use earlier ones.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
  // If another engine was current when destruction began, it stays current; previous_ is used only
  // when this one was.
  g_current = (prev == this) ? previous_ : prev;
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Get() {
  if (!g_current) {
    std::fputs("inkstrike: no engine is running (create an ink::Engine first)\n", stderr);
    std::abort();
  }
  return *g_current;
}

// ---------------------------------------------------------------- frame loop

void Engine::Step() {
  Engine* prev = g_current;
  g_current = this;
  time_.Advance();
  RunHooks(FramePhase::EarlyUpdate);
  ProcessPendingLoad();

  // Components made by a Start wait for the next frame, as do their updates.
  const size_t nu = updates_.size();
  const size_t n = unstarted_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    Component* c = unstarted_[i];
    if (!c) continue;
    if (!c->started_ && Live(c)) {
      // Set before the call, and even when the type has no Start, because the update loops skip
      // components that are not started.
      c->started_ = true;
      if (c->hooks_ & kHookStart) c->Start();
      continue;
    }
    // Inactive or disabled components move to the front and wait for a later frame.
    if (!c->started_) unstarted_[kept++] = c;
  }
  // Removes only the gap between the kept entries and those added meanwhile. With n = 5, kept = 2
  // and one addition at index 5, indices 2 to 4 go and the addition lands at 2.
  unstarted_.erase(unstarted_.begin() + static_cast<std::ptrdiff_t>(kept),
                   unstarted_.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < nu; ++i) {
    Component* c = updates_[i];
    if (c && c->started_ && Live(c)) c->Update();
  }
  // Sequences are ticked twice a frame: with false here after the updates, and with true after the
  // late updates.
  sequences_.Tick(time_.frameCount, time_.time, time_.unscaledTime, false);
  RunHooks(FramePhase::PostUpdate);
  const size_t nl = lateUpdates_.size();
  for (size_t i = 0; i < nl; ++i) {
    Component* c = lateUpdates_[i];
    if (c && c->started_ && Live(c)) c->LateUpdate();
  }
  sequences_.Tick(time_.frameCount, time_.time, time_.unscaledTime, true);
  RunHooks(FramePhase::EndOfFrame);
  FlushDestroyed();
  g_current = prev;
}

void Engine::RunFrames(int64_t n) {
  // The quit flag is tested between frames, so the frame that calls Quit still runs to its end.
  for (int64_t i = 0; i < n && !quitRequested_; ++i) Step();
}

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
  hooks_.push_back({nextHookId_, phase, std::make_shared<std::function<void()>>(std::move(fn))});
  // Hooks and destroy listeners draw ids from the same counter, so an id belongs to one or the
  // other.
  return nextHookId_++;
}

void Engine::RemoveHook(int id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn.reset();
}

int Engine::AddDestroyListener(DestroyListener fn) {
  destroyListeners_.push_back({nextHookId_, std::make_shared<DestroyListener>(std::move(fn))});
  return nextHookId_++;
}

void Engine::RemoveDestroyListener(int id) {
  for (auto& l : destroyListeners_)
    if (l.id == id) l.fn.reset();
  // During a notification the entry stays in place, and the outermost NotifyDestroyed erases it.
  if (notifying_ == 0) std::erase_if(destroyListeners_, [](const Listener& l) { return !l.fn; });
}

void Engine::NotifyDestroyed(GameObject* go, Component* c) {
  if (destroyListeners_.empty()) return;
  ++notifying_;
  // The size is read again each turn, so a listener added during the walk is called as well. The
  // local shared_ptr keeps a function alive if it removes itself.
  for (size_t i = 0; i < destroyListeners_.size(); ++i)
    if (auto fn = destroyListeners_[i].fn) (*fn)(go, c);
  if (--notifying_ == 0) std::erase_if(destroyListeners_, [](const Listener& l) { return !l.fn; });
}

void Engine::RunHooks(FramePhase phase) {
  const size_t n = hooks_.size();  // hooks added now run from the next frame
  for (size_t i = 0; i < n && i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase)
      if (auto fn = hooks_[i].fn) (*fn)();
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  builders_[buildIndex] = {std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (!builders_.count(buildIndex)) {
    log::Error("scene {} is not registered", buildIndex);
    // Reported as finished, so code waiting on the operation does not wait forever.
    op->isDone = true;
    op->progress = 1;
    return op;
  }
  // The replaced operation ends with isDone set although its scene was not completed; its progress
  // keeps the last value.
  if (pendingLoad_) pendingLoad_->op->isDone = true;  // a newer load replaces it
  pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{buildIndex, 0, op});
  return op;
}

// Stage 0: report progress; 1: unload the old scene; 2: build the new one; 3: done.
void Engine::ProcessPendingLoad() {
  if (!pendingLoad_) return;
  PendingLoad& p = *pendingLoad_;
  // One stage runs per frame, so progress reads 0.1, 0.5, 0.9 and 1.0 over four frames.
  switch (p.stage++) {
    case 0: p.op->progress = 0.1f; break;
    case 1:
      UnloadScene(*active_);
      p.op->progress = 0.5f;
      break;
    case 2: {
      auto& entry = builders_.at(p.buildIndex);
      auto next = std::make_unique<Scene>(p.buildIndex, entry.name);
      // Objects made since the old scene went (by survivors' updates, or lazily
      // created singletons) belong to the new scene; freeing them with the old
      // Scene would skip their hooks and leave them in the update list.
      std::vector<GameObject*> gap;
      active_->RootObjects(gap);
      for (auto* g : gap) MoveSubtree(g, active_.get(), next.get());
      UnloadScene(*active_);  // whatever is left (already destroyed ones)
      // The new scene becomes active before its builder runs, because CreateObject puts parentless
      // objects into active_.
      active_ = std::move(next);
      entry.builder(*this, *active_);
      active_->loaded_ = true;
      p.op->progress = 0.9f;
      break;
    }
    default: {
      p.op->progress = 1.0f;
      p.op->isDone = true;
      pendingLoad_.reset();
      break;
    }
  }
}

void Engine::LoadSceneNow(int buildIndex) {
  auto it = builders_.find(buildIndex);
  // Checked before anything is unloaded, so an unknown index leaves the current scene as it was.
  if (it == builders_.end()) {
    log::Error("scene {} is not registered", buildIndex);
    return;
  }
  Engine* prev = g_current;
  g_current = this;
  pendingLoad_.reset();
  UnloadScene(*active_);
  active_ = std::make_unique<Scene>(buildIndex, it->second.name);
  it->second.builder(*this, *active_);
  active_->loaded_ = true;
  g_current = prev;
}

void Engine::UnloadScene(Scene& s) {
  // OnDestroy may create objects in the scene being unloaded; those go too, with
  // their hooks, so no component outlives its memory in the behaviour list.
  for (int round = 0; round < 16 && !s.objects_.empty(); ++round) {
    std::vector<GameObject*> all;
    // Starting from roots alone lists each object once, since CollectSubtree adds the children.
    // Objects already being freed belong to a batch further up the call stack.
    for (auto& o : s.objects_)
      if (!o->transform()->parent() && !o->freeing_) CollectSubtree(o.get(), all);
    if (all.empty()) break;
    // Queued entries must go before their objects do, or FlushDestroyed would later follow
    // dangling pointers.
    std::erase_if(destroyQueue_, [&](GameObject* g) { return g->scene_ == &s; });
    DestroyNow(all);
  }
  if (!s.objects_.empty()) {
    log::Error("scene \"{}\": objects kept being created while it unloaded; dropping {} of them", s.name_,
               s.objects_.size());
    // These objects get no OnDisable or OnDestroy; only the engine's and the listeners' references
    // to them are dropped.
    for (auto& o : s.objects_)
      for (auto& c : o->components_)
        if (!c->destroyed_) RetireComponent(c.get());
    for (auto& o : s.objects_) NotifyDestroyed(o.get(), nullptr);
    std::erase_if(destroyQueue_, [&](GameObject* g) { return g->scene_ == &s; });
    s.objects_.clear();
  }
  s.loaded_ = false;
}

// ---------------------------------------------------------------- objects

Scene* Engine::SceneOf(Transform* parent) {
  return parent ? parent->gameObject()->scene() : active_.get();
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  Scene* scene = SceneOf(parent);
  auto go = std::make_unique<GameObject>(*this, scene, std::move(name));
  GameObject* raw = go.get();
  scene->objects_.push_back(std::move(go));
  // The object is linked to its parent before RefreshActive, so its activity is worked out from
  // its final place. The scene owns it, and the caller gets a borrowed pointer.
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
    raw->transform_.LayoutChanged();
  }
  raw->RefreshActive();
  return raw;
}

void Engine::EndDeferActivation(GameObject* root) {
  if (deferActivation_ > 0) --deferActivation_;
  // With nested deferrals only the outermost call refreshes its root; inner calls just lower the
  // count.
  if (deferActivation_ == 0 && root) root->RefreshActive();
}

void Engine::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  // Parents come before their children, an order that the hooks in DestroyNow and the moves in
  // MoveSubtree follow.
  out.push_back(go);
  for (auto* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

void Engine::Destroy(GameObject* go) {
  if (!go || go->destroyed_) return;
  std::vector<GameObject*> sub;
  CollectSubtree(go, sub);
  for (auto* g : sub) {
    // A child destroyed earlier already has its own queue entry; a second one would put it into
    // the batch twice.
    if (g->destroyed_) continue;
    g->destroyed_ = true;
    destroyQueue_.push_back(g);
  }
}

void Engine::DestroyImmediate(GameObject* go) {
  if (!go || go->freeing_) return;  // already inside a batch that frees it
  std::vector<GameObject*> sub;
  CollectSubtree(go, sub);
  // Called from a hook, this may meet children that an outer DestroyNow is about to free; they are
  // left to it.
  std::erase_if(sub, [](GameObject* g) { return g->freeing_; });
  for (auto* g : sub) g->destroyed_ = true;
  // Drop any queued entries so FlushDestroyed never sees freed objects.
  std::erase_if(destroyQueue_, [&](GameObject* g) { return std::find(sub.begin(), sub.end(), g) != sub.end(); });
  DestroyNow(sub);
}

void Engine::RetireComponent(Component* c, bool sweepLater) {
  c->destroyed_ = true;
  if (!componentDestroyQueue_.empty()) std::erase(componentDestroyQueue_, c);  // its object may go first
  sequences_.StopAllOf(c);
  // Entries are nulled, not erased, because Step may be walking these lists by index. A component
  // without hooks was not registered in them, so the search is skipped.
  if (!sweepLater && c->hooks_)
    for (auto* list : {&unstarted_, &updates_, &lateUpdates_})
      for (auto& b : *list)
        if (b == c) { b = nullptr; behavioursDirty_ = true; }
  for (auto& slot : singletons_)
    if (slot == c) slot = nullptr;
}

void Engine::DestroyNow(const std::vector<GameObject*>& gos) {
  // Marks the whole batch before any hook runs, so that a DestroyImmediate or UnloadScene called
  // from a hook leaves these objects alone.
  for (auto* g : gos) g->freeing_ = true;
  // Hooks first, for the whole batch, so OnDestroy may still look at siblings.
  for (auto* g : gos) {
    g->destroyed_ = true;
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      if (c->enableCalled_) {
        // Cleared before the hook, so OnDisable cannot be run a second time for the same OnEnable.
        c->enableCalled_ = false;
        sequences_.StopAllOf(c.get());
        c->OnDisable();
      }
    }
    g->activeInHierarchy_ = false;
  }
  for (auto* g : gos)
    for (auto& c : g->components_)
      if (!c->destroyed_) {
        // A component that never had its Awake gets no OnDestroy either.
        if (c->awoken_) c->OnDestroy();
        RetireComponent(c.get(), true);
      }
  // One pass instead of one per component: every pointer still in the list is
  // alive here (this batch is freed below, earlier ones were cleared already).
  for (auto* list : {&unstarted_, &updates_, &lateUpdates_})
    for (auto& b : *list)
      if (b && b->destroyed_) { b = nullptr; behavioursDirty_ = true; }
  for (auto* g : gos) NotifyDestroyed(g, nullptr);
  // Unlink, then free.
  const uint32_t batch = ++nextFreeBatch_;
  for (auto* g : gos) g->freeBatch_ = batch;
  std::vector<Scene*> scenes;
  for (auto* g : gos) {
    // Only a parent that survives needs its child list corrected; one in the same batch is freed
    // along with the child.
    if (auto* p = g->transform_.parent_; p && p->gameObject()->freeBatch_ != batch) p->DetachChild(&g->transform_);
    if (std::find(scenes.begin(), scenes.end(), g->scene_) == scenes.end()) scenes.push_back(g->scene_);
  }
  // Erasing the owning pointers is what frees the objects, with one sweep per scene touched.
  for (Scene* sc : scenes) std::erase_if(sc->objects_, [&](auto& u) { return u->freeBatch_ == batch; });
}

void Engine::FlushDestroyed() {
  // OnDestroy may queue more; a few rounds settle it, the rest waits a frame.
  for (int round = 0; round < 4 && (!componentDestroyQueue_.empty() || !destroyQueue_.empty()); ++round) {
    while (!componentDestroyQueue_.empty()) {
      Component* c = componentDestroyQueue_.front();
      // Taken off the queue before its hooks run, since those may queue further components.
      componentDestroyQueue_.erase(componentDestroyQueue_.begin());
      if (c->destroyed_) continue;
      GameObject* g = c->gameObject_;
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        sequences_.StopAllOf(c);
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      RetireComponent(c);
      NotifyDestroyed(g, c);
      g->transform_.LayoutChanged();
      // The component is freed last, after the hooks, the listeners and the layout notice, which
      // is why its object was saved in g.
      std::erase_if(g->components_, [&](auto& u) { return u.get() == c; });
    }
    if (!destroyQueue_.empty()) {
      std::vector<GameObject*> batch;
      // The swap leaves an empty queue for objects that the hooks destroy, while this batch stays
      // fixed.
      batch.swap(destroyQueue_);
      DestroyNow(batch);
    }
  }
  if (behavioursDirty_) {
    // All frame loops are finished by now, so the lists can be shortened without disturbing an
    // index.
    for (auto* list : {&unstarted_, &updates_, &lateUpdates_}) std::erase(*list, nullptr);
    behavioursDirty_ = false;
  }
}

void Engine::QueueComponentDestroy(Component* c) {
  if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c) == componentDestroyQueue_.end())
    componentDestroyQueue_.push_back(c);
}

void Engine::RegisterBehaviour(Component* c) {
  if (!c->hooks_) return;  // no Start, Update or LateUpdate: nothing to call
  // A type with only an Update is listed here too, because passing through this list is what sets
  // started_.
  unstarted_.push_back(c);
  if (c->hooks_ & kHookUpdate) updates_.push_back(c);
  if (c->hooks_ & kHookLateUpdate) lateUpdates_.push_back(c);
}

void Engine::MoveSubtree(GameObject* go, Scene* from, Scene* to) {
  if (from == to) return;
  std::vector<GameObject*> sub;
  CollectSubtree(go, sub);
  for (auto* g : sub) {
    auto& vec = g->scene_->objects_;
    auto it = std::find_if(vec.begin(), vec.end(), [&](auto& u) { return u.get() == g; });
    if (it == vec.end()) continue;
    // Ownership is held here while the emptied entry is erased, so the object keeps its address
    // and outside pointers to it stay good.
    std::unique_ptr<GameObject> owned = std::move(*it);
    vec.erase(it);
    g->scene_ = to;
    to->objects_.push_back(std::move(owned));
  }
}

void Engine::OnParentChanged(GameObject* go) {
  Transform* p = go->transform()->parent();
  // An object that has lost its parent stays in the scene it is in; otherwise it follows the new
  // parent's.
  Scene* target = p ? p->gameObject()->scene() : go->scene();
  if (target != go->scene()) MoveSubtree(go, go->scene(), target);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform();
  while (root->parent()) root = root->parent();
  // The whole tree moves, because children share their parent's scene and would otherwise be
  // unloaded apart from it.
  MoveSubtree(root->gameObject(), root->gameObject()->scene(), persistent_.get());
}

void Engine::ForEachObject(const std::function<void(GameObject*)>& fn) const {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    // Objects created by fn are not visited, and the second bound in the loop covers a list that
    // fn has shortened.
    const size_t n = s->objects_.size();
    for (size_t i = 0; i < n && i < s->objects_.size(); ++i) {
      GameObject* g = s->objects_[i].get();
      if (!g->destroyed_) fn(g);
    }
  }
}

GameObject* Engine::Find(const std::string& name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject* g) {
    // The walk cannot stop early, so the first match is kept; the active scene is searched before
    // the persistent one.
    if (!found && g->activeInHierarchy() && g->name() == name) found = g;
  });
  return found;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject* g) {
    if (!found && g->activeInHierarchy() && g->tag() == tag) found = g;
  });
  return found;
}

void Engine::FindObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
  ForEachObject([&](GameObject* g) {
    if (g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
  });
}

namespace detail {
uint32_t TypeKeyOf(std::type_index t) {
  static std::unordered_map<std::type_index, uint32_t> keys;  // main thread, like the engines
  // The map's size before insertion is the new key, giving 0, 1, 2 in order of first request.
  auto [it, added] = keys.emplace(t, static_cast<uint32_t>(keys.size()));
  return it->second;
}
}  // namespace detail

void Engine::SetSingletonSlot(uint32_t key, Component* c) {
  if (key >= singletons_.size()) {
    // A slot beyond the end already reads as null, so clearing it needs no growth.
    if (!c) return;
    singletons_.resize(key + 1, nullptr);
  }
  singletons_[key] = c;
}

void Engine::PutService(uint32_t key, std::shared_ptr<void> s) {
  if (key >= services_.size()) services_.resize(key + 1);
  // Replacing a service keeps its original place in the order the destructor walks backwards.
  if (!services_[key]) serviceOrder_.push_back(key);
  services_[key] = std::move(s);
}

void Scene::RootObjects(std::vector<GameObject*>& out) const {
  for (auto& o : objects_)
    if (!o->transform()->parent() && !o->destroyed()) out.push_back(o.get());
}

}  // namespace ink
