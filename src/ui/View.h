#pragma once
// Base of every full-screen view. Views come from the "ViewManager" pool and go
// back to it; Setup fills a view each time it is shown.
#include <memory>

#include "platform/core/Component.h"
#include "ui/ViewIndex.h"

namespace ink {

struct ViewParams {
  virtual ~ViewParams() = default;
};

class View : public Component {
 public:
  ViewIndex viewID = ViewIndex::None;

  virtual void OnBack() {}
  virtual void Setup(std::shared_ptr<ViewParams>) {}
  virtual void Refresh() {}
  virtual bool PreWalkIn() { return true; }
  virtual bool PreWalkOut() { return true; }
  virtual void WalkedIn() {}
  virtual void WalkedOut() {}
  virtual float WalkIn() { return 0; }
  virtual float WalkOut() { return 0; }
  virtual void OnShowChest();
  void OnShowCoinPacks();
  void OnShowGemPacks();
};

// The blank view: switching to it clears the screen.
class EmptyView : public View {};
// The blank view behind a fight.
class BattleView : public View {};

}  // namespace ink
