/*
 * Draws one chapter's entry in its open or closed state. Show sets the state and SetSelected adds
 * the selection mark, which a locked chapter refuses; both bind the widgets first, so either may
 * come before Awake.
 */
#include "meta/MapScrollItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"

namespace ink {

REGISTER_COMPONENT(MapScrollItem);

void MapScrollItem::Reflect(FieldVisitor& v) { v("mapId", mapId); }

void MapScrollItem::Awake() { Bind(); }

void MapScrollItem::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  imgIcon = ui_find::Get<ui::Image>(r, "imgIcon");
  objSelect = ui_find::Node(r, "objSelect");
  objLock = ui_find::Node(r, "objLock");
  imgInfo = ui_find::Node(r, "imgInfo");
  txtProgress = ui_find::Get<ui::Text>(r, "txtProgress");
}

void MapScrollItem::Show(bool locked, int unlockedLevels) {
  Bind();
  // Stored before anything else because SetSelected reads it.
  isLocked = locked;
  if (objLock) objLock->SetActive(locked);
  if (imgIcon) {
    imgIcon->grayscale = locked;
    imgIcon->color = locked ? Color{0.55f, 0.55f, 0.6f, 1} : Color::White();
  }
  if (imgInfo) imgInfo->SetActive(!locked);
  if (txtProgress) txtProgress->SetText(std::to_string(unlockedLevels) + "/15");
  // Clears a mark left from when the entry was open and selected. An open entry keeps its mark as
  // it is.
  if (locked) SetSelected(false);
  transform()->SetLocalScale({1, 1, 1});
}

void MapScrollItem::SetSelected(bool selected) {
  Bind();
  // Selecting a locked chapter hides the mark instead of showing it.
  if (objSelect) objSelect->SetActive(selected && !isLocked);
}

}  // namespace ink
