#pragma once
// What a tournament fight hands the bracket screen when it returns to it.
#include "ui/View.h"

namespace ink {

struct TournamentViewParams : ViewParams {
  bool isWin = false;  // the fight's result (already recorded in the bracket)
  explicit TournamentViewParams(bool win = false) : isWin(win) {}
};

}  // namespace ink
