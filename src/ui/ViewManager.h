#pragma once
// Shows one full-screen view at a time, with a walk-out / walk-in transition
// and a history stack for "back".
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Singleton.h"
#include "ui/BaseDialog.h"
#include "ui/View.h"

namespace ink {

class SpawnPool;

class ViewManager : public SingletonMono<ViewManager> {
 public:
  using Action = std::function<void()>;

  ViewIndex currentViewIndex = ViewIndex::EmptyView;
  Vector3 standByPos{-1000000, 0, 0};
  Vector3 originPos{0, 0, 0};
  Action switchAction;
  View* currentView = nullptr;
  View* nextView = nullptr;
  std::shared_ptr<ViewParams> paramSwitchView;
  // Templates of the result and gift popups, copied under the manager when first needed.
  std::string popupDailyGift, popupWin, popupLose, popupRevive;
  GameObject* PopupWin = nullptr;
  GameObject* PopupLose = nullptr;
  GameObject* PopupRevive = nullptr;

  // The history (per engine).
  static std::vector<ViewIndex>& stackView();

  static void SwitchView(ViewIndex viewID) { I()->_SwitchView(viewID, nullptr, nullptr); }
  static void SwitchView(ViewIndex viewID, Action a) { I()->_SwitchView(viewID, nullptr, std::move(a)); }
  static void SwitchView(ViewIndex viewID, std::shared_ptr<ViewParams> p, Action a) {
    I()->_SwitchView(viewID, std::move(p), std::move(a));
  }
  static void SwitchView(Action a) { I()->_SwitchView(ViewIndex::EmptyView, nullptr, std::move(a)); }
  static void SwitchPrevious(std::shared_ptr<ViewParams> p, Action a);
  static void SwitchPrevious(ViewIndex viewDefault);
  static void BackEmptyWithView(ViewIndex viewID, std::shared_ptr<ViewParams> p, Action a);
  static void RefreshView();
  // The daily gift (a dialog over the current view); params: PopupDailyGiftParams.
  static void ShowPopupDailyGift(std::shared_ptr<DialogParams> params);

  void ShowWin();
  void ShowLose();
  void ShowRevive();
  // Whether the revive popup's template is there to be shown.
  bool CanShowRevive();
  void OnResetPopup();
  // How many times the revive popup was asked for in this run.
  int reviveShown() const { return reviveShown_; }

  void Start() override;
  void Reflect(FieldVisitor& v) override;
  void _SwitchView(ViewIndex viewID, std::shared_ptr<ViewParams> params, Action action);
  // Whether the manager has started (views switch only after that).
  bool started() const { return started_; }
  // The current view has walked in and no switch is under way.
  bool walkedIn() const { return walkedIn_; }

 private:
  Sequence StartRoutine();
  Sequence SwitchRoutine();
  Sequence WalkInRoutine();
  bool LoadNextView();  // false: the template lacks a View
  void ReturnToPool(View* v);
  SpawnPool& pool();
  GameObject* ShowPopup(GameObject*& live, const std::string& templatePath);

  SequenceHandle running_;
  int reviveShown_ = 0;
  bool started_ = false;
  bool walkedIn_ = false;
};

}  // namespace ink
