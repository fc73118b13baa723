#pragma once
// Keeps app-wide objects alive across scene changes, exactly once per name.
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace ink {

class GlobalData : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  // Object name -> the one kept object, per engine.
  static std::map<std::string, GameObject*>& cache();
};

}  // namespace ink
