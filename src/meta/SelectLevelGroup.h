#pragma once
// The level map of one chapter (one template per chapter): fifteen level
// nodes, the marker of the next level to play, and the arena the chapter's
// fights take place in.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace ink {

class SelectLevelNode;

class SelectLevelGroup : public Component {
 public:
  int mapId = 0;
  std::vector<SelectLevelNode*> levelNodes;
  GameObject* objFxTarget = nullptr;
  // Where a node's tap leads (the booster dialog).
  std::function<void()> onLevelChosen;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  // Shows every node, places the marker and sets the chapter's arena.
  void Show();
  void OnSelectLevel(SelectLevelNode* node);
  int markerLevel() const { return markerLevel_; }

 private:
  void Bind();
  bool bound_ = false;
  int markerLevel_ = 0;
};

}  // namespace ink
