#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the
// lifecycle hooks in Unity-like order: Awake, OnEnable, Start (before the first
// Update), Update, LateUpdate each frame, OnDisable, OnDestroy.
#include <string>
#include <typeindex>

#include "platform/core/Sequence.h"

namespace ink {

class Engine;
class GameObject;
class Transform;
class FieldVisitor;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

  // Starts a sequence owned by this component; runs it to its first wait now.
  SequenceHandle StartSequence(Sequence seq);
  void StopSequence(SequenceHandle& h);
  void StopAllSequences();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Pool hooks (platform/pool).
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}

  // Template fields (platform/resources). Default: none.
  virtual void Reflect(FieldVisitor&) {}
  // Registered type name ("PlayerControl"); set by the component registry or AddComponent.
  const std::string& typeName() const { return typeName_; }
  // Template loading sets the enabled flag before the component is activated.
  bool& enabled_ref() { return enabled_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
};

// Demangled, namespace-free type name, e.g. "GameManager".
std::string ShortTypeName(const std::type_info& ti);

}  // namespace ink
