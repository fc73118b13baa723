#pragma once
// A chest panel of the shop popup. The common chest opens for a common key,
// 50 gems, or once an hour free after a rewarded video, with three hero cards;
// the epic chest for an epic key, 200 gems, or once a day free, with five
// larger ones. The price and the cards are stored together in one step, then
// the reward popup reveals them.
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Sequence.h"
#include "platform/util/CachedComponent.h"

namespace ink {
namespace ui {
class Button;
class Text;
}  // namespace ui
namespace skel {
class SkeletonAnimation;
}
class PopupShop;
class RewardSchedule;
struct RewardParams;

class TabChest : public CachedComponent {
 public:
  enum class EAnimationName { END = 0, IDLE_OPEN = 1, IDLE = 2, OPEN = 3, START = 4 };
  enum class Pay { Key, Gem, Free };
  static const char* AnimName(EAnimationName a);

  PopupShop* shopPopup = nullptr;
  ui::Text* txtTimeSchedule = nullptr;
  GameObject* objFree = nullptr;
  GameObject* objFreeNokey = nullptr;
  GameObject* objFreeHaskey = nullptr;
  ui::Text* txtFreeKey = nullptr;
  ui::Text* txtKeyFree2 = nullptr;
  GameObject* objNokey = nullptr;
  GameObject* objHasKey = nullptr;
  ui::Text* txtKey = nullptr;
  ui::Text* txtKey2 = nullptr;
  skel::SkeletonAnimation* chest = nullptr;
  GameObject* panel_dont_tap = nullptr;

  virtual bool epic() const = 0;
  int gemPrice() const { return epic() ? 200 : 50; }
  const char* location() const { return epic() ? "TabChestEpic" : "TabChestCommon"; }
  int keys() const;
  // Free now: the game clock is known and the chest's timer is not counting down.
  bool IsFree() const;
  RewardSchedule& schedule() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnOpenFree();
  void OnOpenGem();
  void OnOpenKey();
  // Takes the price and credits a fresh set of cards as one stored step; null when
  // the price cannot be paid (nothing is taken then).
  std::shared_ptr<RewardParams> PayAndCredit(Pay how);
  // The reward just paid for: the chest opens and the popup reveals it.
  void OnOpenReward(std::shared_ptr<RewardParams> params);
  void OnRefressItem();

 private:
  void Bind();
  void ShowFreeState();
  void QueueIdle();
  Sequence ShowChest();
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
  bool bound_ = false;
  bool videoRunning_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // a late video answer finds the panel gone
};

class TabChestCommon final : public TabChest {
 public:
  bool epic() const override { return false; }
};

class TabChestEpic final : public TabChest {
 public:
  bool epic() const override { return true; }
};

}  // namespace ink
