#pragma once
// What the battle needs to know of the chosen hero: its upgrade level, rank
// step, rank and skin, from the hero table and the stored hero level.
#include <string>

#include "data/ConfigDataManager.h"

namespace ink {

const HeroDataRecord* HeroRecord(int heroIndex);  // nullptr (logged) for an index the table lacks
int HeroCount();                                   // rows of the hero table (0 before it is loaded)
const ConfigFighterRecord* OpponentRecord(int npc);  // nullptr (logged) for an index the table lacks
const ConfigBattleMapRecord* ArenaRecord(int map);   // nullptr (logged) for an index the table lacks
int HeroLevel(const HeroDataRecord& hero);         // MaxLevel in the tutorial fight
int HeroRankUpped(const HeroDataRecord& hero);     // min(MaxLevel, level) / 10
int HeroRank(const HeroDataRecord& hero);          // ranks[rank step] as an integer
std::string HeroSkin(const HeroDataRecord& hero);  // skin_name[rank step]

}  // namespace ink
