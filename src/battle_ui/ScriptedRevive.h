#pragma once
// How a run without a player answers the revive popup (--revive): the popup
// presses the matching button itself. One per engine (engine.Service<ScriptedRevive>()).
#include <string>

namespace ink {

struct ScriptedRevive {
  enum class Answer { None, Video, Gems, Decline };
  Answer answer = Answer::None;
  // No revive popup: another listener answers the offer (a test's), or nobody
  // does and the first fall ends the fight (a command-line fight told nothing).
  bool noPopup = false;
};

}  // namespace ink
