/*
 * Maps a component's type name to a factory, so that a template naming a type in JSON can be
 * turned into an object. REGISTER_COMPONENT adds a factory during static initialisation, and the
 * template builder later calls Create on the same Global instance.
 */
#pragma once
// Component types that templates can name, registered once per type:
//   REGISTER_COMPONENT(PlayerControl)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ink {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static ComponentRegistry& Global();
  bool Register(const std::string& name, Factory f);
  std::unique_ptr<Component> Create(const std::string& name) const;
  bool Has(const std::string& name) const { return factories_.count(name) != 0; }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace ink

#define INK_CONCAT_INNER(a, b) a##b
// The extra level expands __COUNTER__ to its number before ## pastes it, giving each registration
// its own variable name.
#define INK_CONCAT(a, b) INK_CONCAT_INNER(a, b)
#define REGISTER_COMPONENT(T)                                                        \
  [[maybe_unused]] static const bool INK_CONCAT(ink_registered_, __COUNTER__) =      \
      ::ink::ComponentRegistry::Global().Register(#T, [] {                             \
        std::unique_ptr<::ink::Component> c(new T());                                \
        c->SetHooks(::ink::HooksOf<T>());                                            \
        return c;                                                                    \
      })
