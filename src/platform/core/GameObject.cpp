/*
 * Turns changes in the node tree into component life-cycle calls. SetActive and a new parent both
 * lead to RefreshActive, which derives the effective flag from the object's own flag and its
 * parent's, runs the hooks where it flips and then descends to the children. AttachComponent
 * enters the same path through ActivateComponent when the object is already active. Hooks can
 * change the object under the caller, so state is stored before a hook runs and checked again
 * after it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink {

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine_(engine), scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  transform_.LayoutChanged();
  RefreshActive();
}

void GameObject::OnParentChanged() {
  engine_.OnParentChanged(this);
  RefreshActive();
}

void GameObject::RefreshActive() {
  if (destroyed_ || engine_.activationDeferred()) return;
  Transform* p = transform_.parent();
  bool eff = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (eff != activeInHierarchy_) {
    activeInHierarchy_ = eff;
    transform_.LayoutChanged();
    // Index loop: hooks may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (eff) ActivateComponent(c);
      else DeactivateComponent(c);
      // A hook may have destroyed this object; the remaining components and the children are then
      // left alone.
      if (destroyed_) return;
    }
  }
  // Children see the new state even when this node's own flag did not flip
  // (they may have been added while activation was deferred).
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject()->RefreshActive();
}

void GameObject::ActivateComponent(Component* c) {
  if (!c->awoken_) {
    // Set before the call, so a nested refresh started inside Awake cannot run Awake twice.
    c->awoken_ = true;
    c->Awake();
    if (c->destroyed_ || !activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    c->OnEnable();
  }
}

void GameObject::DeactivateComponent(Component* c) {
  // OnDisable only answers an earlier OnEnable; a component that was disabled all along gets
  // neither.
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  engine_.sequences().StopAllOf(c);
  c->OnDisable();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, std::string typeName) {
  Component* raw = c.get();
  raw->typeSlot_ = detail::SlotOf(typeid(*raw));
  raw->gameObject_ = this;
  raw->typeName_ = std::move(typeName);
  components_.push_back(std::move(c));
  if (raw->isLayoutNode()) transform_.MarkLayoutNode();
  transform_.LayoutChanged();
  engine_.RegisterBehaviour(raw);
  // On an inactive object Awake waits until RefreshActive sees the flag flip to true.
  if (activeInHierarchy_ && !engine_.activationDeferred()) ActivateComponent(raw);
  return raw;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->typeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::DestroyComponent(Component* c) {
  if (!c || c->destroyed_ || c->gameObject_ != this) return;
  engine_.QueueComponentDestroy(c);
}

}  // namespace ink
