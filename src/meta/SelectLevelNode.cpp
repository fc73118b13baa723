/*
 * Paints one level's lock, opponent and stars from the save, and turns a tap into a level choice.
 * Show caches the lock for the current difficulty and OnTap relies on that cached value, so a node
 * tapped before its first Show counts as locked. The widgets are looked up once, by whichever of
 * Awake or Show runs first.
 */
#include "meta/SelectLevelNode.h"

#include <string>

#include "battle/GameManager.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"

namespace ink {

REGISTER_COMPONENT(SelectLevelNode);

void SelectLevelNode::Reflect(FieldVisitor& v) {
  v("levelId", levelId);
  v("charId", charId);
}

void SelectLevelNode::Awake() { Bind(); }

void SelectLevelNode::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  spriteRenderer = GetComponent<ui::Image>();
  objStars = ui_find::Node(r, "Stars");
  objLock = ui_find::Node(r, "objLock");
  imgOpponent = ui_find::Get<ui::Image>(r, "imgOpponent");
  for (int i = 0; i < 3; ++i)
    if (auto* s = ui_find::Get<ui::Image>(r, "Star" + std::to_string(i))) starRenderers.push_back(s);
  if (auto* b = GetComponent<ui::Button>()) {
    // The name is built only once, so levelId must hold its final value before the first Bind;
    // level 7 gives "OnSelectLevel.7".
    b->action = "OnSelectLevel." + std::to_string(levelId);
    b->AddListener([this] { OnTap(); });
  }
}

void SelectLevelNode::Show(int mapId) {
  Bind();
  if (!DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  const int dif = GameManager::I()->dif();
  // Exactly 1 means open; any other result leaves the node locked.
  _unlock = dm->OnGetUnlockLevel(levelId, dif, mapId) == 1;
  if (spriteRenderer) spriteRenderer->grayscale = !_unlock;
  if (imgOpponent) {
    imgOpponent->grayscale = !_unlock;
    imgOpponent->color = _unlock ? Color::White() : Color{0.45f, 0.45f, 0.5f, 1};
  }
  if (objLock) objLock->SetActive(!_unlock);
  const bool completed = dm->GetCompletedLevel(levelId, dif, mapId);
  if (objStars) objStars->SetActive(completed);
  for (size_t i = 0; i < starRenderers.size(); ++i)
    starRenderers[i]->SetSprite(dm->GetStarLevel(levelId, dif, mapId, static_cast<int>(i)) > 0 ? "star_lit"
                                                                                               : "star_dark");
}

void SelectLevelNode::OnTap() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  if (!_unlock) return;
  // Stored before the callback runs, so the handler can already read the choice.
  GameManager::I()->levelSelected = levelId;
  if (onClick) onClick(this);
}

}  // namespace ink
