#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ink {

Transform* Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (e) gameObject_->ActivateComponent(this);
  else gameObject_->DeactivateComponent(this);
}

SequenceHandle Component::StartSequence(Sequence seq) {
  if (!isActiveAndEnabled()) return {};  // an inactive owner cannot run sequences
  return engine().sequences().Start(this, std::move(seq));
}

void Component::StopSequence(SequenceHandle& h) {
  if (h) engine().sequences().Stop(h);
  h = {};
}

void Component::StopAllSequences() {
  if (gameObject_) engine().sequences().StopAllOf(this);
}

std::string ShortTypeName(const std::type_info& ti) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status), std::free);
  std::string n = (status == 0 && dem) ? dem.get() : ti.name();
  if (auto lt = n.find('<'); lt != std::string::npos) n = n.substr(0, lt);
  if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
  return n;
}

}  // namespace ink
