#pragma once
// How managers are reached. All three resolve inside the current Engine, so a
// test that makes its own engine never sees another test's instances.
#include <string>
#include <typeindex>

#include "platform/core/Engine.h"

namespace ink {

// Scene singleton: finds the loaded instance, or creates "[@TypeName]" holding one.
template <class T>
class SingletonMono : public Component {
 public:
  static T* I() {
    Engine& e = Engine::Get();
    const uint32_t key = detail::TypeKey<T>();
    if (auto* c = e.SingletonSlot(key)) return static_cast<T*>(c);
    T* found = e.FindObjectOfType<T>(true);
    if (!found) {
      GameObject* go = e.CreateObject("[@" + ShortTypeName(typeid(T)) + "]");
      found = go->AddComponent<T>();
    }
    e.SetSingletonSlot(key, found);
    return found;
  }
  // True when an instance is registered or loaded, without creating one.
  static bool Exists() {
    Engine* e = Engine::Current();
    if (!e) return false;
    return e->SingletonSlot(detail::TypeKey<T>()) || e->FindObjectOfType<T>(true);
  }
};

// Set by the instance when it is created (first one wins), cleared when that one goes.
template <class T>
class ManualSingletonMono : public Component {
 public:
  ManualSingletonMono() {
    if (Engine* e = Engine::Current(); e && !e->SingletonSlot(detail::TypeKey<T>()))
      e->SetSingletonSlot(detail::TypeKey<T>(), this);
  }
  static T* I() {
    Engine* e = Engine::Current();
    return e ? static_cast<T*>(e->SingletonSlot(detail::TypeKey<T>())) : nullptr;
  }
};

// Plain object created with first use, owned by the current engine.
template <class T>
class Singleton {
 public:
  static T& I() { return Engine::Get().Service<T>(); }
};

}  // namespace ink
