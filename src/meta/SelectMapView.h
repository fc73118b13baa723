#pragma once
// The chapter screen: the difficulty (EASY, or HARD once a chapter is done),
// the chapters in a strip with their progress and locks, the way into a
// chapter's level map and the story's hero picker.
#include <vector>

#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

class MapScrollItem;

class SelectMapView : public ShellView {
 public:
  std::vector<MapScrollItem*> mapScrollItems;
  ui::RectTransform* rectContent = nullptr;
  GameObject* btnPrev = nullptr;
  GameObject* btnNext = nullptr;
  ui::Image* imgButtonEasy = nullptr;
  ui::Image* imgButtonHard = nullptr;
  GameObject* objSelectEasy = nullptr;
  GameObject* objSelectHard = nullptr;
  GameObject* objLockHard = nullptr;
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;
  bool isLockedHard = true;

  SelectMapView() { backdrop = "selectmode"; }
  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;

  void OnSelectDif(int dif);
  void SelectMap(MapScrollItem* item);
  void OnNext();
  void OnPrev();
  void OnGotoMap(int idMap);
  void OnBack() override;
  void OnHeroes();

 private:
  void ShowBalances();
  MapScrollItem* Item(int mapId) const;
  bool bound_ = false;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
