#pragma once
// Cross-checks the content a battle needs: the fighter templates, every
// arena of the arena table, and every hero and opponent stat asset.
#include "platform/resources/AssetErrors.h"

namespace ink {

class Engine;

// Needs the data tables loaded; adds one message per problem. True when there is none.
bool CheckBattleContent(Engine& engine, AssetErrors& errors);

}  // namespace ink
