#pragma once
// Binding widgets by node name anywhere below a node (depth first).
#include <string>

#include "platform/core/GameObject.h"

namespace ink::ui_find {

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

// Shows or hides a node that may be missing from its template.
inline void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace ink::ui_find
