#pragma once
// The campaign's authored content as the rules need it: the level map of each
// chapter ("UI/LevelMaps/Chapter<N>") and the opponent of each of its levels,
// read from the map's level nodes; and the campaign's check for --check-content.
#include <string>
#include <vector>

namespace ink {

class ResourceStore;
struct AssetErrors;

namespace story {

constexpr int kChapters = 11;

std::string LevelMapPath(int mapId);
// The opponent of every level of a chapter, in level order (empty, with errors, when the map is broken).
std::vector<int> LevelOpponents(ResourceStore& store, int mapId, AssetErrors& errors);
// Every chapter has its map with fifteen levels 0-14 in order, each against an
// opponent the table has; ranks never fall from one level to the next.
// opponentRanks: the rank of every opponent row.
void CheckCampaign(ResourceStore& store, const std::vector<int>& opponentRanks, AssetErrors& errors);

}  // namespace story
}  // namespace ink
