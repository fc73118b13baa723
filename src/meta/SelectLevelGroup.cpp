/*
 * Runs the level map of one chapter. Bind sorts the level nodes into slots by levelId and gives
 * them a click handler; Show refreshes them for the current difficulty, places the marker and sets
 * the chapter's arena. A click stores the opponent and then calls onLevelChosen. The arena and the
 * opponent both travel in GameManager, so Show has to run before a level is chosen.
 */
#include "meta/SelectLevelGroup.h"

#include "battle/GameManager.h"
#include "data/ConfigDataManager.h"
#include "data/save/DataManager.h"
#include "meta/SelectLevelNode.h"
#include "meta/StoryRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"

namespace ink {

REGISTER_COMPONENT(SelectLevelGroup);

void SelectLevelGroup::Reflect(FieldVisitor& v) { v("mapId", mapId); }

void SelectLevelGroup::Awake() { Bind(); }

void SelectLevelGroup::Bind() {
  if (bound_) return;
  bound_ = true;
  objFxTarget = ui_find::Node(gameObject(), "objFxTarget");
  std::vector<SelectLevelNode*> found;
  gameObject()->GetComponentsInChildren<SelectLevelNode>(found, true);
  // Slots with no node stay null, so loops over them test each one. If two nodes share a levelId,
  // the one found later takes the slot.
  levelNodes.assign(static_cast<size_t>(story::kLevels), nullptr);
  for (SelectLevelNode* n : found) {
    // Checked before the id is used as an index; a node outside the range gets neither a slot nor
    // a click handler.
    if (n->levelId < 0 || n->levelId >= story::kLevels) {
      log::Error("level map {}: a node has level {} (0-14 expected)", mapId, n->levelId);
      continue;
    }
    levelNodes[static_cast<size_t>(n->levelId)] = n;
    n->onClick = [this](SelectLevelNode* node) { OnSelectLevel(node); };
  }
}

void SelectLevelGroup::Show() {
  Bind();
  if (!DataManager::Exists()) return;
  const int dif = GameManager::I()->dif();
  for (SelectLevelNode* n : levelNodes)
    if (n) n->Show(mapId);
  // The marker depends on the chapter and the difficulty, so Show must run again after either
  // changes.
  markerLevel_ = story::MarkerLevel(*DataManager::I(), mapId, dif);
  SelectLevelNode* at = levelNodes[static_cast<size_t>(markerLevel_)];
  // The keyboard's and the pad's highlight starts on the next level to play.
  for (SelectLevelNode* n : levelNodes)
    if (auto* b = n ? n->GetComponent<ui::Button>() : nullptr) b->defaultFocus = n == at;
  if (objFxTarget && at) {
    objFxTarget->SetActive(true);
    ui::RectTransform* m = ui::RectTransform::Of(objFxTarget);
    ui::RectTransform* n = ui::RectTransform::Of(at->gameObject());
    // The position is copied without conversion between parents.
    if (m && n) m->anchoredPosition = n->anchoredPosition;
  }
  const auto& maps = ConfigDataManager::configBattleMap();
  // Without the map configuration the arena count is passed as 0.
  GameManager::I()->map = story::ArenaOfChapter(mapId, maps ? static_cast<int>(maps->records.size()) : 0);
  log::Info("level map: chapter {} on {}: {} levels open, the marker at level {}, arena {}", mapId + 1,
            dif == 1 ? "HARD" : "EASY", story::UnlockedLevels(*DataManager::I(), mapId, dif), markerLevel_ + 1,
            GameManager::I()->map);
}

void SelectLevelGroup::OnSelectLevel(SelectLevelNode* node) {
  GameManager* gm = GameManager::I();
  // Stored before the callback, which may move on to a screen that reads it.
  gm->npc = node->charId;
  log::Info("story: level {}.{} against opponent {}", mapId + 1, node->levelId + 1, node->charId);
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  if (onLevelChosen) onLevelChosen();
}

}  // namespace ink
