#pragma once
// A frame delay drawn afresh on every read: a whole number in [minFrame, maxFrame)
// from the engine's random source (minFrame when the range is empty).
#include "platform/core/Engine.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

struct DelayAction {
  int minFrame = 0;
  int maxFrame = 0;
  int delay() const { return Engine::Get().random().Range(minFrame, maxFrame); }
  void Reflect(FieldVisitor& v) {
    v("minFrame", minFrame);
    v("maxFrame", maxFrame);
  }
};

}  // namespace ink
