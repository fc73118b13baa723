#pragma once
// Rank aura shown on a fighter or portrait. The child "FX_RANK" (unless set)
// carries it: an aura skeleton playing one looping animation per rank, or a
// procedural aura (a UI aura in the menus, a world aura on a fighter) that
// takes the rank's colour and grows with the rank: a faint glow at D, bolts
// from SS up, a tall crackling blaze at Z.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {
namespace skel {
class SkeletonAnimation;
}
namespace fx {
class AuraFx;
class UiAura;
struct AuraLook;
}  // namespace fx

class FxHero : public Component {
 public:
  skel::SkeletonAnimation* skeleton = nullptr;  // may be absent
  fx::UiAura* uiAura = nullptr;                 // may be absent
  fx::AuraFx* worldAura = nullptr;              // may be absent
  std::vector<std::string> anim_rank;           // per ERank (the aura skeleton's animations)

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnShow(int rank);
  int shownRank() const { return rank_; }
  // The shown rank's colour, the accent of the fighter's effects next to its
  // signature colour; clear before OnShow.
  Color accentColor() const;
  // How the procedural aura looks at a rank, in that colour.
  static void RankLook(int rank, Color rankColor, fx::AuraLook& look);

 private:
  void Bind();
  int rank_ = -1;
  bool bound_ = false;
};

}  // namespace ink
