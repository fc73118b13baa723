/*
 * Lets the player pick a difficulty and a chapter, then leads to that chapter's level map. Awake
 * collects the chapter items from the strip, Setup works out the locks, and OnSelectDif refreshes
 * the items and decides which chapter to centre. The selection itself is kept in GameManager, not
 * here, so it outlives the screen; OnGotoMap only moves the strip to it. Opening a chapter and
 * going back both pass through an interstitial ad, whose callback switches the view.
 */
#include "meta/SelectMapView.h"

#include "battle/GameManager.h"
#include "data/save/DataManager.h"
#include "meta/MapScrollItem.h"
#include "meta/StoryRules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"
#include "ui/dialogs/SimpleDialogs.h"

namespace ink {

REGISTER_COMPONENT(SelectMapView);

namespace {
// Strip distance between neighbouring chapters: chapter 2 scrolls to -200 - 420 * 2 = -1040.
constexpr float kItemStep = 420;
constexpr float kScrollSeconds = 0.5f;

void Message(const std::string& text) {
  auto p = std::make_shared<MessageDialogParams>();
  p->msg = text;
  DialogManager::Show(DialogIndex::MessageDialog, p);
}
}  // namespace

void SelectMapView::Awake() {
  if (bound_) return;
  bound_ = true;
  if (GameObject* c = FindNode("rectContent")) {
    rectContent = ui::RectTransform::Of(c);
    // Children without a MapScrollItem are passed over, so decorations in the strip don't count as
    // chapters when the size of mapScrollItems limits the scrolling.
    for (Transform* ch : c->transform()->children())
      if (auto* item = ch->gameObject()->GetComponent<MapScrollItem>()) {
        mapScrollItems.push_back(item);
        if (auto* b = ch->gameObject()->GetComponent<ui::Button>()) {
          b->action = "SelectMap." + std::to_string(item->mapId);
          b->AddListener([this, item] { SelectMap(item); });
        }
      }
  }
  btnPrev = FindNode("btnPrev");
  btnNext = FindNode("btnNext");
  if (GameObject* g = FindNode("imgButtonEasy")) imgButtonEasy = g->GetComponent<ui::Image>();
  if (GameObject* g = FindNode("imgButtonHard")) imgButtonHard = g->GetComponent<ui::Image>();
  objSelectEasy = FindNode("objSelectEasy");
  objSelectHard = FindNode("objSelectHard");
  objLockHard = FindNode("objLockHard");
  txtCoin = FindText("txtCoin");
  txtGem = FindText("txtGem");
  BindButton(
      "BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
  BindButton(
      "btnPrev", "OnPrev", [this] { OnPrev(); }, /*silent=*/true);
  BindButton(
      "btnNext", "OnNext", [this] { OnNext(); }, /*silent=*/true);
  BindButton("imgButtonEasy", "OnSelectEasy", [this] { OnSelectDif(0); });
  BindButton("imgButtonHard", "OnSelectHard", [this] { OnSelectDif(1); });
  BindButton("btnHero", "OnHeroes", [this] { OnHeroes(); });
}

void SelectMapView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  if (!DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  story::SetUpChapters(*dm);
  // Stored for OnSelectDif, which tests this field and not the save; until the first Setup it
  // holds true, so HARD is refused.
  isLockedHard = story::HardLocked(*dm);
  if (objLockHard) objLockHard->SetActive(isLockedHard);
  if (imgButtonHard) imgButtonHard->grayscale = isLockedHard;
  GameManager::I()->gameMode = GameMode::VERSUS;
  // Applies the difficulty already in force. If that is HARD while it is locked, the call falls
  // back to EASY and shows the message.
  OnSelectDif(GameManager::I()->dif());
  ShowBalances();
}

void SelectMapView::WalkedIn() {
  ShellView::WalkedIn();
  ShowBalances();
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { ShowBalances(); });
    subscribed_ = true;
  }
}

void SelectMapView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

void SelectMapView::OnDestroy() { WalkedOut(); }

void SelectMapView::ShowBalances() {
  if (!DataManager::Exists()) return;
  if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(DataManager::I()->diamond()));
}

// Null when no item carries that chapter number; OnSelectDif then picks a new chapter.
MapScrollItem* SelectMapView::Item(int mapId) const {
  for (MapScrollItem* i : mapScrollItems)
    if (i->mapId == mapId) return i;
  return nullptr;
}

void SelectMapView::OnSelectDif(int dif) {
  if (!DataManager::Exists()) return;
  DataManager* dm = DataManager::I();
  GameManager* gm = GameManager::I();
  if (dif == 1 && isLockedHard) {
    // Puts the screen on EASY before the message appears. The recursion goes one level deep,
    // because this branch needs dif to be 1.
    OnSelectDif(0);
    Message("You need to complete 1 chapter in easy mode to unlocked hard mode!");
    return;
  }
  // Read before SetDif; afterwards the old value is gone and a change of difficulty would go
  // unnoticed below.
  const int previous = gm->dif();
  gm->SetDif(dif);
  if (objSelectEasy) objSelectEasy->SetActive(dif == 0);
  if (objSelectHard) objSelectHard->SetActive(dif == 1);
  for (MapScrollItem* item : mapScrollItems)
    item->Show(story::ChapterLocked(*dm, item->mapId, dif), story::UnlockedLevels(*dm, item->mapId, dif));
  // The earlier choice survives only if one was made, its item exists, the difficulty is unchanged
  // and the chapter is open. Otherwise the furthest chapter and level reached on this difficulty
  // replace it. The items' Show calls above come first, so that isLocked is up to date here.
  MapScrollItem* kept = gm->storySelectionMade ? Item(gm->mapSelected) : nullptr;
  if (previous != dif || !kept || kept->isLocked) {
    gm->mapSelected = story::FurthestMap(*dm, dif);
    gm->levelSelected = story::FurthestLevel(*dm, dif);
    gm->storySelectionMade = true;
  }
  OnGotoMap(gm->mapSelected);
}

// Centres a chapter without changing the selection, so callers set mapSelected themselves. The
// arrows hide at the ends: with five items, chapter 0 has no previous button and chapter 4 no next
// one.
void SelectMapView::OnGotoMap(int idMap) {
  const int last = static_cast<int>(mapScrollItems.size()) - 1;
  if (btnPrev) btnPrev->SetActive(idMap > 0);
  if (btnNext) btnNext->SetActive(idMap < last);
  auto& tw = engine().Service<TweenManager>();
  if (rectContent) {
    // Quick presses start a new scroll before the last has ended; without this, two tweens would
    // write the same position.
    tw.Kill(&rectContent->anchoredPosition);
    // The strip's origin puts chapter 0 in the middle of the screen.
    tw.Vec2(&rectContent->anchoredPosition, {-200 - kItemStep * static_cast<float>(idMap), 0}, kScrollSeconds)
        .SetOwner(rectContent->gameObject())
        .SetEase(Ease::OutCubic);
  }
  for (MapScrollItem* item : mapScrollItems) {
    Transform* t = item->transform();
    // Stops a running scale tween first, or it would go on overwriting the 0.9 set below for a
    // chapter that has just left the middle.
    tw.Kill(t);
    const bool current = item->mapId == idMap;
    item->SetSelected(current);
    // Enter on the keyboard or pad A opens the chapter in the middle.
    if (auto* b = item->GetComponent<ui::Button>()) b->defaultFocus = current;
    if (current)
      tw.Scale(t, 1.1f, kScrollSeconds).SetEase(Ease::OutBack);
    else
      t->SetLocalScale({0.9f, 0.9f, 1});
  }
}

void SelectMapView::OnNext() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  GameManager* gm = GameManager::I();
  // Chapter numbers are taken to run from 0 to size - 1. Locks aren't tested, so a locked chapter
  // can be brought to the middle and looked at; SelectMap is what refuses to open it.
  if (gm->mapSelected >= static_cast<int>(mapScrollItems.size()) - 1) return;
  gm->mapSelected += 1;
  OnGotoMap(gm->mapSelected);
}

void SelectMapView::OnPrev() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  GameManager* gm = GameManager::I();
  if (gm->mapSelected <= 0) return;
  gm->mapSelected -= 1;
  OnGotoMap(gm->mapSelected);
}

void SelectMapView::SelectMap(MapScrollItem* item) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  GameManager* gm = GameManager::I();
  const int dif = gm->dif();
  // The null test must stay first, since the later ones read the item. Besides the item's own
  // lock, the chapter may not lie beyond the save's MapCurrent: with MapCurrent at 1, chapter 2 is
  // refused.
  if (!item || item->isLocked || !DataManager::Exists() || DataManager::I()->MapCurrent() < item->mapId) {
    Message(dif == 1 ? "You need to complete the previous easy mode!" : "You need to complete the previous chapter!");
    return;
  }
  AudioManager::I()->StopMusic();
  gm->mapSelected = item->mapId;
  gm->storySelectionMade = true;
  log::Info("story: chapter {} on {}", item->mapId + 1, dif == 1 ? "HARD" : "EASY");
  // The ad's result is ignored, so the level screen opens whatever it was. The switch must stay
  // inside the callback to wait for the ad.
  AdsController::Instance()->ShowInterstitialAd(
      [](ShowResult) { LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::SelectLevelView); }); });
}

void SelectMapView::OnHeroes() {
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::StoryModeView); });
}

void SelectMapView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  AdsController::Instance()->ShowInterstitialAd(
      [](ShowResult) { LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::MenuView); }); });
}

}  // namespace ink
