#pragma once
// Keeps an app-wide object alive across scene loads, exactly once per name.
// When an object carrying it is created: it is marked to survive scene loads;
// if an object of the same name is registered already, a new "!EventSystem"
// is destroyed at once (the first stays), for any other name the older object
// is destroyed at once; then the new object is registered under its name.
// The registry belongs to the engine, so tests never see each other's objects.
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"

namespace ink {

class GlobalData : public Component {
 public:
  static constexpr const char* kEventSystem = "!EventSystem";
  void Awake() override;
  void OnDestroy() override;
  // The registered object of that name in the current engine, or nullptr.
  static GameObject* Find(const std::string& name);

 private:
  std::string registeredAs_;
};

struct GlobalDataRegistry {
  std::unordered_map<std::string, GameObject*> cache;
};

}  // namespace ink
