#pragma once
// What the arcade and versus screens share: the coin balance, the difficulty
// button with its panel of four entries, the reward label, the stage counter,
// and fighter cards made from the card template (figure, name, lock mark,
// selection mark) under a list node.
#include <functional>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {

class HeroFigure;

class QuickModeScreen : public ShellView {
 public:
  // One card of a fighter list.
  struct Card {
    GameObject* root = nullptr;
    ui::Button* button = nullptr;
    HeroFigure* figure = nullptr;
    ui::Text* name = nullptr;
    GameObject* lock = nullptr;
    GameObject* mark = nullptr;
    int index = 0;  // the table row it shows
  };

  GameDifficult currentDifficult = GameDifficult::EASY;
  int32_t currentMap = 0;
  ui::Text* txtGold = nullptr;
  ui::Text* txtMode = nullptr;
  ui::Text* txtReward = nullptr;
  ui::Text* txtTitleMode = nullptr;
  ui::Text* txtStage = nullptr;
  GameObject* objSelectMode = nullptr;  // the difficulty panel

  QuickModeScreen() { backdrop = "menu"; }
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;

  void OnChangeDifficult();
  void OnSelectDifficult(int dif);
  void OnShowReward();
  void OnChangeStage();
  // The cards shown now, in list order.
  const std::vector<Card>& cards(const char* list) const;

 protected:
  // Binds the shared widgets (call from Awake).
  void BindShared();
  // Cards for rows 0..count-1 under the list node (once per view).
  void BuildCards(const char* list, int count);
  // Shows card i as chosen and every other one as not.
  void MarkCard(const char* list, int row);
  // Puts the cards in this order of rows.
  void OrderCards(const char* list, const std::vector<int>& rows);
  void OnRefreshItem();
  void ShowStage();
  // The mode whose reward and difficulty the screen shows.
  virtual GameMode shownMode() const { return GameManager::I()->gameMode; }

 private:
  std::vector<Card>& cardsOf(const char* list);
  std::vector<std::pair<std::string, std::vector<Card>>> lists_;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
