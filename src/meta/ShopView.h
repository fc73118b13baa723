#pragma once
// The hero shop: the roster as a list of hero cells, and for the selected hero
// its model in its rank aura, its stats with what the next upgrade adds, and
// the ways to unlock it (gems, or cards once the story is far enough) or to
// upgrade it (cards plus coins, or gems on the rank-up levels). Refusals say
// what is missing and offer the way to get it. Every purchase is stored in one
// flush with what it paid.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigRecords.h"
#include "meta/HeroShopRules.h"
#include "meta/ShopItem.h"
#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {
namespace skel {
class SkeletonAnimation;
}
namespace ui {
class Image;
class ScrollList;
}  // namespace ui

class HeroUIManager;
class InforHero;

class ShopView : public ShellView {
 public:
  ui::Text* txtCoinShow = nullptr;
  ui::Text* txtGemShow = nullptr;
  ui::Text* txtGemUnlock = nullptr;
  ui::Text* txt_fragment = nullptr;
  ui::Image* img_progressFragment = nullptr;
  GameObject* obj_fragment = nullptr;
  std::vector<std::string> sprite_progress{"bar_fill_gold", "bar_fill_ki"};  // [0] full, [1] not full
  ui::Button* btnBuy = nullptr;          // unlock with gems
  ui::Button* btnBuyFragment = nullptr;  // unlock with cards
  ui::Button* btnUpgrade = nullptr;
  ui::Text* txtButtonUnlockFragment = nullptr;
  ui::Image* imgButtonUnlockFragment = nullptr;
  std::string sprite_unlock_default = "button_secondary", sprite_unlock_highlight = "button_green";
  ui::Text* txtCostUpgrade = nullptr;
  ui::Image* imgUpgradeCurrency = nullptr;
  std::vector<std::string> iconCurrencys{"coin", "gem"};
  InforHero* inforHero = nullptr;
  ui::Image* imgRank = nullptr;
  ui::Text* txtName = nullptr;
  skel::SkeletonAnimation* fxUpgrade = nullptr;
  HeroUIManager* heroUI = nullptr;
  GameObject* objBlackPanel = nullptr;
  GameObject* objButtonSelect = nullptr;
  ui::ScrollList* list = nullptr;
  // Shown on the selected hero: a short tag ("YOUR FIGHTER", "LOCKED").
  ui::Text* txtStatus = nullptr;

  ShopItemData* itemSelect = nullptr;
  std::vector<ShopItemData> _data;

  ShopView() { backdrop = "shop"; }
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  bool PreWalkIn() override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;
  void Update() override;

  void OnSelectItem(ShopItemData& itemData);
  void Refresh() override;
  void OnUpgradeHero();
  void UnlocFighter(CurrencyType currencyType);
  void OnSelectHero();
  void OnShowInfoRank();
  void OnBack() override;
  // Scrolls the list to the selected entry (at most to the fourth-last).
  void Jump();
  // A list cell was tapped.
  void OnCellTapped(const ShopItemData& data);
  // The row a selection scrolls to: the selected one, at most count - 4.
  static int JumpRow(int selected, int count);
  // True while the upgrade or unlock effect plays (input is blocked).
  bool effectPlaying() const { return effectPlaying_; }

 private:
  void BindAll();
  void BuildList();
  void ClearList();
  void ShowBalances();
  void Refuse(const ShopRefusal& r);
  void PlayEffect(const char* first);
  Purse PurseOf(int hero) const;
  Sequence JumpLater();
  bool bound_ = false;
  bool subscribed_ = false;
  Event::Token itemToken_ = 0;
  int effectEvent_ = 0, effectComplete_ = 0;
  bool effectPlaying_ = false;
  int focusedRow_ = -1;
};

}  // namespace ink
