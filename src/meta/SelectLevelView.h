#pragma once
// The level screen: the chosen chapter's level map (one template per
// chapter), its title by difficulty, the balances, the hero shop and back to
// the chapter screen. A level's node opens the booster dialog.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {

class SelectLevelGroup;

class SelectLevelView : public ShellView {
 public:
  std::vector<std::string> selectLevelGroups;  // level-map templates, one per chapter
  std::vector<int> ListEnemyId;                // the opponent of every level shown, in level order
  SelectLevelGroup* currenLevelGroup = nullptr;
  ui::Text* txtNameView = nullptr;
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;

  SelectLevelView() { backdrop = "selectmode"; }
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnShopHero();
  void OnBack() override;

 private:
  void DropMap();
  void ShowBalances();
  bool bound_ = false;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
