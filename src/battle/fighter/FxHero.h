#pragma once
// Rank aura shown on a fighter or portrait: one looping animation per rank on
// an optional aura skeleton (the child "FX_RANK" unless set).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {
namespace skel {
class SkeletonAnimation;
}

class FxHero : public Component {
 public:
  skel::SkeletonAnimation* skeleton = nullptr;  // may be absent
  std::vector<std::string> anim_rank;           // per ERank

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnShow(int rank);
  int shownRank() const { return rank_; }
  // The shown rank's colour, the accent of the fighter's effects next to its
  // signature colour; clear before OnShow.
  Color accentColor() const;

 private:
  int rank_ = -1;
};

}  // namespace ink
