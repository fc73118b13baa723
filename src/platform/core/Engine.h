#pragma once
// One run of the game: scenes, time, sequences, singletons and services.
// Tests create their own Engine; the constructor makes it the current one.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace ink {

struct EngineConfig {
  bool headless = true;
  uint64_t seed = 0;          // 0: seed from the clock
  std::string contentDir;     // empty: the built-in content folder
  std::string dataDir;        // empty: $XDG_DATA_HOME/inkstrike
};

enum class FramePhase { EarlyUpdate, PostUpdate, EndOfFrame };

namespace detail {
// A small number per type, for the engine's per-type slots (singletons,
// services); the same number whether asked by type or by type_info.
uint32_t TypeKeyOf(std::type_index t);
template <class T> uint32_t TypeKey() {
  static const uint32_t key = TypeKeyOf(typeid(T));
  return key;
}
}  // namespace detail

class Engine {
 public:
  explicit Engine(EngineConfig cfg = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine* Current();
  static Engine& Get();  // the current engine; aborts with a message when there is none

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  SequenceScheduler& sequences() { return sequences_; }

  // --- Frame loop ---
  void Step();
  void RunFrames(int64_t n);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }
  void Quit(int code = 0) { quitRequested_ = true; exitCode_ = code; }
  int AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(int id);
  // Called just before memory goes away: (object, nullptr) for each object being
  // freed, after every OnDestroy of its batch; (object, component) for a single
  // component removed with DestroyComponent. Services that keep raw pointers
  // (tweens, pools) drop them here.
  using DestroyListener = std::function<void(GameObject*, Component*)>;
  int AddDestroyListener(DestroyListener fn);
  void RemoveDestroyListener(int id);

  // --- Scenes ---
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  bool HasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }
  // Starts loading; the scene replaces the active one over the next few frames.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Replaces the active scene now (from outside the frame loop, or in tests).
  void LoadSceneNow(int buildIndex);
  Scene* activeScene() { return active_.get(); }
  Scene* persistentScene() { return persistent_.get(); }
  bool isLoadingScene() const { return pendingLoad_ != nullptr; }

  // --- Objects ---
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* go);            // at the end of the frame
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);  // moves its root to the persistent scene
  GameObject* Find(const std::string& name) const;  // active objects only
  GameObject* FindWithTag(const std::string& tag) const;
  void FindObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](GameObject* go) {
      if (found || (!includeInactive && !go->activeInHierarchy())) return;
      found = go->GetComponent<T>();
    });
    return found;
  }
  template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachObject([&](GameObject* go) {
      if (includeInactive || go->activeInHierarchy()) go->GetComponents<T>(out);
    });
  }
  void ForEachObject(const std::function<void(GameObject*)>& fn) const;

  // --- Singletons and services ---
  // Slots by detail::TypeKey<T>().
  Component* SingletonSlot(uint32_t key) const { return key < singletons_.size() ? singletons_[key] : nullptr; }
  void SetSingletonSlot(uint32_t key, Component* c);
  // The same slots by type_index: a hash per call, so prefer detail::TypeKey<T>().
  Component* SingletonSlot(std::type_index t) const { return SingletonSlot(detail::TypeKeyOf(t)); }
  void SetSingletonSlot(std::type_index t, Component* c) { SetSingletonSlot(detail::TypeKeyOf(t), c); }
  // A plain object owned by this engine, created on first use. A service with a
  // constructor taking Engine& gets this engine (not whichever is current).
  template <class T> T& Service() {
    if (T* s = FindService<T>()) return *s;
    std::shared_ptr<T> holder;
    if constexpr (std::is_constructible_v<T, Engine&>) holder = std::make_shared<T>(*this);
    else holder = std::make_shared<T>();
    T& ref = *holder;
    SetService<T>(std::move(holder));
    return ref;
  }
  template <class T> T* FindService() const {
    const uint32_t key = detail::TypeKey<T>();
    return key < services_.size() ? static_cast<T*>(services_[key].get()) : nullptr;
  }
  template <class T> void SetService(std::shared_ptr<T> s) { PutService(detail::TypeKey<T>(), std::move(s)); }

  // While deferred, new objects and components get no Awake/OnEnable; templates
  // use this so fields are set before Awake. EndDeferActivation runs them for root.
  void BeginDeferActivation() { ++deferActivation_; }
  void EndDeferActivation(GameObject* root);
  bool activationDeferred() const { return deferActivation_ > 0; }

  // Bumped by every change to a layout node (Transform::MarkLayoutNode): its
  // local pose, children, activity and components. A layout pass that finds
  // the same revision as last time has nothing to do.
  uint64_t layoutRevision() const { return layoutRevision_; }

  // Internal: bookkeeping used by GameObject.
  void RegisterBehaviour(Component* c);
  void QueueComponentDestroy(Component* c);
  void OnParentChanged(GameObject* go);

 private:
  void RunHooks(FramePhase phase);
  void ProcessPendingLoad();
  void FlushDestroyed();
  void UnloadScene(Scene& s);
  void DestroyNow(const std::vector<GameObject*>& gos);
  // sweepLater: the caller clears the behaviour list in one pass afterwards.
  void RetireComponent(Component* c, bool sweepLater = false);
  void MoveSubtree(GameObject* go, Scene* from, Scene* to);
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  Scene* SceneOf(Transform* parent);

  EngineConfig config_;
  Engine* previous_ = nullptr;
  Time time_;
  Random random_;
  SequenceScheduler sequences_;
  bool quitRequested_ = false;
  int exitCode_ = 0;

  struct SceneEntry { std::string name; SceneBuilder builder; };
  std::map<int, SceneEntry> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  struct PendingLoad { int buildIndex; int stage; std::shared_ptr<AsyncOperation> op; };
  std::unique_ptr<PendingLoad> pendingLoad_;

  // Components with frame hooks, each list in creation order; nulls compacted at frame end.
  std::vector<Component*> unstarted_;    // not started yet (inactive ones wait here)
  std::vector<Component*> updates_;      // those with an Update
  std::vector<Component*> lateUpdates_;  // those with a LateUpdate
  static bool Live(const Component* c);
  bool behavioursDirty_ = false;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  void PutService(uint32_t key, std::shared_ptr<void> s);
  std::vector<Component*> singletons_;              // by type key
  std::vector<std::shared_ptr<void>> services_;     // by type key
  std::vector<uint32_t> serviceOrder_;              // keys, in order of creation

  void NotifyDestroyed(GameObject* go, Component* c);

  // Shared, so a hook may add or remove hooks (itself included) while it runs.
  struct Hook { int id; FramePhase phase; std::shared_ptr<std::function<void()>> fn; };
  std::vector<Hook> hooks_;
  struct Listener { int id; std::shared_ptr<DestroyListener> fn; };
  std::vector<Listener> destroyListeners_;
  int notifying_ = 0;
  uint32_t nextFreeBatch_ = 0;
  int nextHookId_ = 1;
  int deferActivation_ = 0;
  uint64_t layoutRevision_ = 0;
  friend class GameObject;
  friend class Transform;
};

}  // namespace ink
