/*
 * Reads a chapter's opponents out of its level-map JSON and checks the whole campaign against a
 * table of opponent ranks. LevelOpponents walks the node tree, collects level and opponent pairs
 * and hands them on only when they form the complete run 0-14. CheckCampaign calls it chapter by
 * chapter and looks up each id it returns. Problems are added to the caller's AssetErrors, so one
 * check can report several.
 */
#include "meta/StoryCampaign.h"

#include <functional>

#include "platform/resources/AssetErrors.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/ResourceStore.h"

namespace ink::story {

std::string LevelMapPath(int mapId) { return "UI/LevelMaps/Chapter" + std::to_string(mapId); }

std::vector<int> LevelOpponents(ResourceStore& store, int mapId, AssetErrors& errors) {
  const std::string path = LevelMapPath(mapId);
  const Json* root = store.LoadJson(path, errors);
  if (!root) return {};
  std::vector<std::pair<int, int>> nodes;  // level, opponent
  bool bad = false;
  // A std::function because the lambda calls itself. A node's own components come before its
  // children, so pairs are collected in the order the map lists them.
  std::function<void(const Json&)> walk = [&](const Json& n) {
    if (!n.is_object()) return;
    if (auto c = n.find("components"); c != n.end() && c->is_array())
      for (const Json& comp : *c)
        if (comp.is_object() && comp.value("type", "") == "SelectLevelNode") {
          const Json* level = comp.contains("levelId") ? &comp["levelId"] : nullptr;
          const Json* opp = comp.contains("charId") ? &comp["charId"] : nullptr;
          if (!level || !opp || !level->is_number_integer() || !opp->is_number_integer()) {
            errors.Add(store.FilePath(path), n.value("name", "?"),
                       "a level node needs whole numbers levelId and charId");
            // The walk goes on after a malformed node so that the others are reported too; the
            // flag drops the whole result afterwards.
            bad = true;
            continue;
          }
          nodes.emplace_back(level->get<int>(), opp->get<int>());
        }
    if (auto ch = n.find("children"); ch != n.end() && ch->is_array())
      for (const Json& k : *ch) walk(k);
  };
  walk(*root);
  if (bad) return {};
  std::vector<int> out;
  for (size_t i = 0; i < nodes.size(); ++i) {
    // The position must equal the level number, which catches gaps, duplicates and wrong order
    // alike: levels 0, 1, 1 fail at index 2.
    if (nodes[i].first != static_cast<int>(i)) {
      errors.Add(store.FilePath(path), "levelId",
                 "level " + std::to_string(nodes[i].first) + " where level " + std::to_string(i) +
                     " was expected (levels 0-14 in order)");
      return {};
    }
    out.push_back(nodes[i].second);
  }
  // The loop above also passes a run that is too short, too long or empty, so the count is checked
  // separately.
  if (out.size() != 15) {
    errors.Add(store.FilePath(path), "", std::to_string(out.size()) + " level nodes (15 expected)");
    return {};
  }
  return out;
}

void CheckCampaign(ResourceStore& store, const std::vector<int>& opponentRanks, AssetErrors& errors) {
  // Kept outside the chapter loop, so a chapter's first level is also compared with the last valid
  // level before it.
  int lastRank = -1;
  for (int m = 0; m < kChapters; ++m) {
    if (!store.Exists(LevelMapPath(m))) {
      errors.Add(store.FilePath(LevelMapPath(m)), "", "the level map of chapter " + std::to_string(m) + " is missing");
      continue;
    }
    std::vector<int> ids = LevelOpponents(store, m, errors);
    for (size_t l = 0; l < ids.size(); ++l) {
      const int id = ids[l];
      const std::string where = "level " + std::to_string(l);
      if (id < 0 || id >= static_cast<int>(opponentRanks.size())) {
        errors.Add(store.FilePath(LevelMapPath(m)), where,
                   "opponent " + std::to_string(id) + " is not in the opponent table (" +
                       std::to_string(opponentRanks.size()) + " rows)");
        continue;
      }
      const int rank = opponentRanks[static_cast<size_t>(id)];
      if (rank < lastRank)
        errors.Add(
            store.FilePath(LevelMapPath(m)), where,
            "opponent " + std::to_string(id) + " ranks below the level before it (ranks rise through the campaign)");
      // Updated even after a drop, so ranks 3, 1, 2 report the 1 but not the 2.
      lastRank = rank;
    }
  }
}

}  // namespace ink::story
