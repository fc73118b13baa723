#pragma once
// Rank aura shown on a fighter or portrait.
// Stub: remembers the rank; the aura skeleton comes with the fighter presentation.
#include "platform/core/Component.h"

namespace ink {

class FxHero : public Component {
 public:
  void OnShow(int rank);
  int shownRank() const { return rank_; }

 private:
  int rank_ = -1;
};

}  // namespace ink
