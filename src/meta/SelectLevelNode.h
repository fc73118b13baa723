#pragma once
// One level on a chapter's map: its number, opponent, three stars once
// completed, dimmed while locked. A tap on an open node selects the level and
// runs the map's action; a locked node only plays the choose sound.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Image;
}  // namespace ui

class SelectLevelNode : public Component {
 public:
  int levelId = 0;
  int charId = 0;  // the opponent's row in the opponent table
  std::vector<ui::Image*> starRenderers;
  ui::Image* spriteRenderer = nullptr;
  GameObject* objStars = nullptr;
  GameObject* objLock = nullptr;
  ui::Image* imgOpponent = nullptr;
  std::function<void(SelectLevelNode*)> onClick;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Show(int mapId);
  void OnTap();
  bool unlocked() const { return _unlock; }

 private:
  void Bind();
  bool bound_ = false;
  bool _unlock = false;
};

}  // namespace ink
