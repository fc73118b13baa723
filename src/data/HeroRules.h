#pragma once
// What the hero records need to know of the match that the data layer does
// not hold: whether the tutorial fight is on (its hero fights at MaxLevel).
// The match configuration fills it in; an engine service.
#include <functional>

namespace ink {

struct HeroRules {
  std::function<bool()> tutorialBattle;
  bool IsTutorialBattle() const { return tutorialBattle && tutorialBattle(); }
};

}  // namespace ink
