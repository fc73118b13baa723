#pragma once
// How a run without a player answers the revive popup (--revive): the popup
// presses the matching button itself. One per engine (engine.Service<ScriptedRevive>()).
#include <string>

namespace ink {

struct ScriptedRevive {
  enum class Answer { None, Video, Gems, Decline };
  Answer answer = Answer::None;
  // A command-line fight told nothing: no offer, the first fall ends the fight.
  bool noOffer = false;
};

}  // namespace ink
