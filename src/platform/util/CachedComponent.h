#pragma once
// A component that looks up its own node once and keeps it.
#include "platform/core/Component.h"

namespace ink {

class CachedComponent : public Component {
 public:
  Transform* transform() const {
    if (!cachedTransform_) cachedTransform_ = Component::transform();
    return cachedTransform_;
  }

 private:
  mutable Transform* cachedTransform_ = nullptr;
};

}  // namespace ink
