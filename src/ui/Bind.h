#pragma once
// Binding a screen's widgets by node name anywhere below its root (depth first).
#include <string>

#include "platform/core/GameObject.h"

namespace ink::bind {

inline GameObject* Node(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (Transform* ch : root->transform()->children()) {
    if (ch->gameObject()->name() == name) return ch->gameObject();
    if (GameObject* g = Node(ch->gameObject(), name)) return g;
  }
  return nullptr;
}

template <class T> T* Get(GameObject* root, const std::string& name) {
  GameObject* g = Node(root, name);
  return g ? g->GetComponent<T>() : nullptr;
}

inline void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace ink::bind
