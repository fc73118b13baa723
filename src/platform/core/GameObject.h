/*
 * Ties a Transform and a list of owned components to one engine and scene. AddComponent builds a
 * component, gives it the hooks of its concrete type and passes it to AttachComponent, which takes
 * ownership. The lookup templates scan components in the order they were attached, pass over those
 * marked destroyed, and go down the tree through the Transform's children. The activation methods
 * are private, and the engine, scene, component and transform reach them as friends.
 */
#pragma once
// A named node in a scene: tag, layer, active flag, a Transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace ink {

class Scene;

class GameObject {
 public:
  GameObject(Engine& engine, Scene* scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return engine_; }
  Scene* scene() const { return scene_; }
  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args> T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // Hooks must be in place first: AttachComponent can run Awake and OnEnable before it returns.
    raw->SetHooks(HooksOf<T>());
    AttachComponent(std::move(c), ShortTypeName(typeid(T)));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> c, std::string typeName);

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed())
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  // Appends to out without clearing it, which lets GetComponentsInChildren collect a whole subtree
  // in one vector.
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroyed())
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  // Depth first, this object before its children. Without includeInactive an inactive object ends
  // the search for its whole branch.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : transform_.children())
      if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (auto* ch : transform_.children()) ch->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }
  Component* GetComponentByTypeName(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Removes one component at the end of the frame.
  void DestroyComponent(Component* c);

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend class Transform;
  // Recomputes the effective active state below this object, running Awake,
  // OnEnable and OnDisable where it flips.
  void RefreshActive();
  void OnParentChanged();
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);

  Engine& engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Starts false, so the first RefreshActive on an active object counts as a flip and wakes its
  // components.
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool freeing_ = false;  // in a batch being destroyed right now
  uint32_t freeBatch_ = 0;  // which batch, so nested batches never free each other's objects
  Transform transform_;
  // Declared after transform_, so the components are destroyed first and the Transform still
  // exists while their destructors run.
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined down here because the bodies need the complete GameObject, which Component.h comes
// before.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace ink
