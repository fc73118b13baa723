/*
 * Tries out battle content by really building each template and reading each stat asset, so a bad
 * reference shows up here instead of in a fight. The path runs from the fixed player and opponent
 * templates through the arena, hero and opponent tables. Every step writes to the same error list
 * and carries on, so one run gathers the problems of all of them.
 */
#include "battle/BattleContentCheck.h"

#include "battle/MapInfo.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/PlayerControl.h"
#include "data/CharacterInfo.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

namespace {
// Builds the template, checks the root carries C, then removes it again.
template <class C> void CheckTemplate(Engine& engine, ResourceStore& store, const std::string& path, const char* what,
                                      AssetErrors& errors) {
  GameObject* go = store.Instantiate(engine, path, nullptr, errors);
  if (!go) return;
  // Only the root object is asked, so a C on a child object does not count.
  if (!go->GetComponent<C>()) errors.Add(store.FilePath(path), "components", std::string("the root has no ") + what);
  engine.DestroyImmediate(go);
}

void CheckStats(ResourceStore& store, const std::string& path, AssetErrors& errors) {
  // The record is thrown away; only the errors that loading it produces matter.
  CharacterInfo info;
  store.LoadAsset(path, info, errors);
}
}  // namespace

bool CheckBattleContent(Engine& engine, AssetErrors& errors) {
  // Success is judged by growth of the list, so messages the caller had already collected do not
  // fail this check: 3 before and 3 after is true.
  const size_t before = errors.size();
  ResourceStore& store = ContentResources(engine);
  CheckTemplate<PlayerControl>(engine, store, "Characters/PLAYER", "PlayerControl", errors);
  CheckTemplate<NpcControl>(engine, store, "Characters/AI", "NpcControl", errors);
  if (auto& maps = ConfigDataManager::configBattleMap())
    for (auto& r : maps->records) CheckTemplate<MapInfo>(engine, store, "Map/" + r.prefab, "MapInfo", errors);
  if (auto& heroes = ConfigDataManager::configHeroData())
    for (auto& h : heroes->records) CheckStats(store, "CharacterInfo/Hero/" + h.levelData, errors);
  if (auto& npcs = ConfigDataManager::configFighterNPC())
    for (auto& n : npcs->records)
      for (auto& name : n.GetLevelData()) CheckStats(store, "CharacterInfo/AI_" + name, errors);
  return errors.size() == before;
}

}  // namespace ink
