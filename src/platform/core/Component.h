#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the
// lifecycle hooks in Unity-like order: Awake, OnEnable, Start (before the first
// Update), Update, LateUpdate each frame, OnDisable, OnDestroy.
#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Sequence.h"

namespace ink {

class Engine;
class GameObject;
class Transform;
class FieldVisitor;

namespace detail {
// Finding "the component that is a T" without a dynamic_cast per component:
// every concrete component type gets a slot when first attached, every
// queried T an id; whether (and at which offset) a slot's type is a T is
// learnt with one dynamic_cast and then read from a table.
constexpr int32_t kCastUnknown = INT32_MIN, kCastNone = INT32_MIN + 1;
uint32_t NewQueryId();
uint32_t SlotOf(const std::type_info& concrete);
extern std::vector<std::vector<int32_t>> g_castTable;  // [slot][query id]: offset, or kCast*
int32_t LearnCast(uint32_t slot, uint32_t query, const void* from, const void* cast);
template <class T> uint32_t QueryId() {
  static const uint32_t id = NewQueryId();
  return id;
}
}  // namespace detail

// Which of Start, Update and LateUpdate a component type overrides, known
// where the type is (AddComponent, the registry): the engine's frame loops
// visit only the components that have something to do in them.
enum ComponentHook : uint8_t { kHookStart = 1, kHookUpdate = 2, kHookLateUpdate = 4, kHookAll = 7 };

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

  // True for the components that make their object a node of a layout pass
  // (the UI's rect transform and canvas): see Transform::MarkLayoutNode.
  virtual bool isLayoutNode() const { return false; }

  // Template fields (platform/resources). Default: none.
  virtual void Reflect(FieldVisitor&) {}
  // Registered type name ("PlayerControl"); set by the component registry or AddComponent.
  const std::string& typeName() const { return typeName_; }
  // Template loading sets the enabled flag before the component is activated.
  bool& enabled_ref() { return enabled_; }

  uint32_t typeSlot() const { return typeSlot_; }
  uint8_t hooks() const { return hooks_; }
  // Set by whoever creates the component knowing its type (HooksOf<T>); before it is attached.
  void SetHooks(uint8_t h) { hooks_ = h; }

 private:
  friend class GameObject;
  friend class Engine;
  uint32_t typeSlot_ = 0;  // of the concrete type; 0 until attached
  uint8_t hooks_ = kHookAll;  // unknown type: all
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
};

template <class T> constexpr uint8_t HooksOf() {
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) h |= kHookStart;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  return h;
}

// dynamic_cast<T*>(c) for a component, read from a table after the first
// time for c's concrete type.
template <class T> T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    const uint32_t slot = c->typeSlot();
    if (slot == 0) return dynamic_cast<T*>(c);  // never attached
    const uint32_t q = detail::QueryId<T>();
    const auto& row = detail::g_castTable[slot];
    int32_t off = q < row.size() ? row[q] : detail::kCastUnknown;
    if (off == detail::kCastUnknown) off = detail::LearnCast(slot, q, c, dynamic_cast<T*>(c));
    return off == detail::kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
  }
}

// Demangled, namespace-free type name, e.g. "GameManager".
std::string ShortTypeName(const std::type_info& ti);

}  // namespace ink
