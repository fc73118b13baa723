#pragma once
// One chapter on the chapter screen: its picture, name, progress ("n/15"), a
// lock while closed and a mark while selected. Widgets bound by node name:
// imgIcon, objSelect, objLock, imgInfo, txtProgress.
#include "platform/core/Component.h"

namespace ink {
namespace ui {
class Image;
class Text;
}  // namespace ui

class MapScrollItem : public Component {
 public:
  int mapId = 0;
  ui::Image* imgIcon = nullptr;
  GameObject* objSelect = nullptr;
  GameObject* objLock = nullptr;
  GameObject* imgInfo = nullptr;
  ui::Text* txtProgress = nullptr;
  bool isLocked = false;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  // Locked: lock shown, picture dimmed, no progress. Unlocked: the progress text.
  void Show(bool locked, int unlockedLevels);
  void SetSelected(bool selected);

 private:
  void Bind();
  bool bound_ = false;
};

}  // namespace ink
