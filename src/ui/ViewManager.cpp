/*
 * Carries out view switches as a chain of sequences. _SwitchView stores the target, its parameters
 * and the callback in members and updates the history; SwitchRoutine then walks the old view out
 * and pools it, LoadNextView spawns and fills the new one off to the side, and WalkInRoutine moves
 * it into place and runs the callback. Because the steps read those members rather than arguments,
 * one switch may run at a time, and a newer one stops the older. The result popups take a separate
 * path: they are built on first use and kept until OnResetPopup.
 */
#include "ui/ViewManager.h"

#include "platform/core/Log.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "ui/DialogManager.h"
#include "ui/ResultPopup.h"

namespace ink {
namespace {
struct ViewHistory {
  std::vector<ViewIndex> stack;
};
constexpr const char* kPoolName = "ViewManager";
// UnlockFighterView and None are absent because they have no template. A new view must be added
// here too, or pool() will not register its template and the switch ends in "Not found".
constexpr ViewIndex kAllViews[] = {
    ViewIndex::EmptyView,   ViewIndex::MenuView,        ViewIndex::ArcadeView,     ViewIndex::VersusView,
    ViewIndex::PrepareFightView, ViewIndex::SettingView, ViewIndex::CreditView,    ViewIndex::PauseView,
    ViewIndex::HelpView,    ViewIndex::SelectModeView,  ViewIndex::ShopView,       ViewIndex::RewardView,
    ViewIndex::TutorialView, ViewIndex::CasinoView,     ViewIndex::SelectLevelView, ViewIndex::StoryModeView,
    ViewIndex::SelectMapView, ViewIndex::TournamentView};
}  // namespace

std::vector<ViewIndex>& ViewManager::stackView() { return Singleton<ViewHistory>::I().stack; }

void ViewManager::Reflect(FieldVisitor& v) {
  v("currentViewIndex", currentViewIndex);
  v("standByPos", standByPos);
  v("originPos", originPos);
  v("popupDailyGift", popupDailyGift);
  v("popupWin", popupWin);
  v("popupLose", popupLose);
  v("popupRevive", popupRevive);
}

// Runs again on each load. The HasTemplate check keeps a template from being added twice, and one
// whose resource does not exist is passed over, so its view fails later in LoadNextView.
SpawnPool& ViewManager::pool() {
  SpawnPool* p = Pools().GetPool(kPoolName);
  // Every view template that exists is known to the pool by its name.
  for (ViewIndex id : kAllViews) {
    std::string name = ViewTemplate(id);
    std::string path = "UI/" + name;
    if (!name.empty() && !p->HasTemplate(name) && engine().Service<ResourceStore>().Exists(path))
      p->AddTemplate(path, 0);
  }
  return *p;
}

void ViewManager::Start() { StartSequence(StartRoutine()); }

// Shows the view held in the members once the frame has ended, so an index, parameters or action
// set earlier in that frame are used. The history is shared outside this component and is cleared
// first to drop entries from before this start.
Sequence ViewManager::StartRoutine() {
  co_await WaitEndOfFrame{};
  stackView().clear();
  started_ = true;
  _SwitchView(currentViewIndex, paramSwitchView, switchAction);
}

// Going to the view on top of the history counts as a step back and pops it; any other target
// pushes the view being left. From MenuView to ShopView the history becomes [MenuView], and from
// there to MenuView it is empty again. With no current view and no match, nothing is pushed.
void ViewManager::_SwitchView(ViewIndex viewID, std::shared_ptr<ViewParams> params, Action action) {
  // Two routines must not work on currentView and nextView together. A switch stopped here before
  // its walk-in ended does not get its action run, since switchAction is replaced below.
  StopSequence(running_);
  walkedIn_ = false;
  paramSwitchView = std::move(params);
  currentViewIndex = viewID;
  switchAction = std::move(action);
  auto& history = stackView();
  if (!history.empty() && history.back() == viewID) history.pop_back();  // a "back"
  else if (currentView) history.push_back(currentView->viewID);
  running_ = StartSequence(SwitchRoutine());
}

Sequence ViewManager::SwitchRoutine() {
  if (currentView) {
    currentView->PreWalkOut();
    float d = currentView->WalkOut();
    // Views walk on real time: the menus of a paused fight (time scale 0) still switch.
    if (d > 0) co_await WaitRealSeconds{d};
    currentView->WalkedOut();
    co_await NextFrame{};
    co_await NextFrame{};
    // Checked again because currentView is a public member and frames have passed since the first
    // check.
    if (currentView) ReturnToPool(currentView);
    currentView = nullptr;
    co_await NextFrame{};
  }
  // When loading fails the old view is already gone, so the screen stays without a view, walkedIn_
  // stays false and the action is not run.
  if (!LoadNextView()) co_return;
  co_await WalkInRoutine();
}

bool ViewManager::LoadNextView() {
  // A view still held here was loaded by a switch that did not reach its walk-in; it goes back
  // first so that it is not left behind.
  if (nextView) {
    ReturnToPool(nextView);
    nextView = nullptr;
  }
  std::string name = ViewTemplate(currentViewIndex);
  SpawnPool& p = pool();
  GameObject* go = name.empty() || !p.HasTemplate(name) ? nullptr : p.Spawn(name, transform());
  View* v = go ? go->GetComponent<View>() : nullptr;
  if (!v) {
    if (go) p.Despawn(go);
    log::Error("[ViewManager] Not found {}", ViewName(currentViewIndex));
    return false;
  }
  nextView = v;
  go->transform()->SetParent(transform(), false);
  go->transform()->SetLocalScale({1, 1, 1});
  // Setup runs while the view is parked far out at standByPos, so the player does not see it being
  // filled. The viewID is assigned later, in WalkInRoutine, so Setup should not count on it.
  go->transform()->SetLocalPosition(standByPos);
  v->Setup(paramSwitchView);
  return true;
}

Sequence ViewManager::WalkInRoutine() {
  currentView = nextView;
  currentView->viewID = currentViewIndex;
  nextView = nullptr;
  currentView->PreWalkIn();
  currentView->transform()->SetParent(transform(), false);
  currentView->transform()->SetLocalScale({1, 1, 1});
  currentView->transform()->SetLocalPosition(originPos);
  float d = currentView->WalkIn();
  if (d > 0) co_await WaitRealSeconds{d};
  currentView->WalkedIn();
  // Set before the action runs: if the action starts another switch, the false written by
  // _SwitchView must be the last word.
  walkedIn_ = true;
  if (switchAction) {
    // Called through a copy, since the action may itself switch views and so overwrite
    // switchAction while it is running.
    Action a = switchAction;
    a();
  }
}

void ViewManager::ReturnToPool(View* v) {
  if (!v) return;
  if (!Pools().Despawn(v->gameObject())) engine().Destroy(v->gameObject());
}

// The top entry is read but not removed here; _SwitchView finds that it equals the target and pops
// it.
void ViewManager::SwitchPrevious(std::shared_ptr<ViewParams> p, Action a) {
  auto& h = stackView();
  // An empty history stays where it is (every caller comes here after a forward switch).
  ViewIndex target = h.empty() ? I()->currentViewIndex : h.back();
  I()->_SwitchView(target, std::move(p), std::move(a));
}

// A blank view on top of the history is replaced by viewDefault, as is an empty history.
void ViewManager::SwitchPrevious(ViewIndex viewDefault) {
  auto& h = stackView();
  ViewIndex target = h.empty() ? viewDefault : h.back();
  if (target == ViewIndex::EmptyView) target = viewDefault;
  I()->_SwitchView(target, nullptr, nullptr);
}

void ViewManager::BackEmptyWithView(ViewIndex viewID, std::shared_ptr<ViewParams> p, Action a) {
  // Cleared after the switch too, which pushes the current view: no way back.
  stackView().clear();
  I()->_SwitchView(viewID, std::move(p), std::move(a));
  stackView().clear();
}

void ViewManager::ShowPopupDailyGift(std::shared_ptr<DialogParams> params) {
  DialogManager::Show(DialogIndex::PopupDailyGift, std::move(params));
}

void ViewManager::RefreshView() {
  ViewManager* m = I();
  if (m->currentView) m->currentView->Refresh();
}

// The reference is the popup's slot: the first call fills it and later calls switch the same
// object on again. With an empty path or a failed load a bare object is made instead, so callers
// get an object to query, find no ResultPopup on it and show nothing.
GameObject* ViewManager::ShowPopup(GameObject*& live, const std::string& templatePath) {
  if (!live) {
    if (!templatePath.empty()) {
      AssetErrors errors;
      live = engine().Service<ResourceStore>().Instantiate(engine(), templatePath, transform(), errors);
      if (!live) log::Error("[ViewManager] popup {} could not be made: {}", templatePath, errors.Join("; "));
    }
    if (!live) live = engine().CreateObject(templatePath.empty() ? "Popup" : templatePath, transform());
  }
  live->SetActive(true);
  return live;
}

void ViewManager::ShowWin() {
  if (auto* p = ShowPopup(PopupWin, popupWin)->GetComponent<ResultPopup>()) p->Show();
}
void ViewManager::ShowLose() {
  if (auto* p = ShowPopup(PopupLose, popupLose)->GetComponent<ResultPopup>()) p->Show();
}
// A popup that is already built counts as available without asking the store.
bool ViewManager::CanShowRevive() {
  return PopupRevive || (!popupRevive.empty() && engine().Service<ResourceStore>().Exists(popupRevive));
}

void ViewManager::ShowRevive() {
  ++reviveShown_;
  if (auto* p = ShowPopup(PopupRevive, popupRevive)->GetComponent<ResultPopup>()) p->OnShow();
}

void ViewManager::OnResetPopup() {
  // Works on the addresses of the slots so that each is nulled after its object is destroyed; the
  // next Show call then builds a fresh popup.
  for (GameObject** p : {&PopupWin, &PopupLose, &PopupRevive}) {
    if (*p) engine().Destroy(*p);
    *p = nullptr;
  }
}

REGISTER_COMPONENT(ViewManager);
REGISTER_COMPONENT(EmptyView);
REGISTER_COMPONENT(BattleView);

}  // namespace ink
