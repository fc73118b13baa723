#pragma once
// A hash of the content that shapes a fight: the tables, the stat assets, the
// fighter and skill templates, the animations (their events time the blows),
// the arenas' bounds and the roster. Pictures, sounds, scenery, effects and the
// screens are left out: they change how a fight looks, not how it goes.
#include <string>

namespace ink::replay {

// 16 hex digits; a missing folder counts as empty.
std::string ContentHash(const std::string& contentDir);

}  // namespace ink::replay
