/*
 * Answers for an undecided fight itself and leaves decided ones to the base result.
 */
#include "battle_ui/FightOutcome.h"

namespace ink {

std::string FightOutcome::Describe() const {
  if (!decided) return "the fight is not decided yet";
  return FightResult::Describe();
}

}  // namespace ink
