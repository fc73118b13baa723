#pragma once
// A state whose behaviour has not been written yet: it has its ID and class
// name, so the state machine is complete, and does nothing.
#include "battle/BasicState.h"

namespace ink {

class PlaceholderState final : public BasicState {
 public:
  PlaceholderState(StateID id, const char* className) : BasicState(id), className_(className) {}
  const char* ClassName() const override { return className_; }

 private:
  const char* className_;
};

}  // namespace ink
