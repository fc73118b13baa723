#pragma once
// The player's profile with the reward timers (one per engine).
#include "economy/OnedaySchedule.h"

namespace ink {

class CurrentUser {
 public:
  static CurrentUser& main();
  OnedaySchedule _OnedaySchedule;
};

}  // namespace ink
