#pragma once
// The story's hero picker, opened from the chapter screen: a card per hero
// (unlocked heroes first), the chosen hero large against the opponent of the
// selected level. Choosing an unlocked hero makes it the one that fights; a
// locked hero's card offers the hero shop.
#include <vector>

#include "platform/core/Event.h"
#include "ui/ShellView.h"

namespace ink {
namespace ui {
class Image;
}  // namespace ui

class CharacterItem;
class HeroFigure;
class HeroUIManager;

class StoryModeView : public ShellView {
 public:
  std::vector<CharacterItem*> listHero;
  HeroUIManager* playerUI = nullptr;
  HeroFigure* npcUI = nullptr;
  ui::Text* txtName = nullptr;
  ui::Text* txtNpcName = nullptr;
  ui::Text* txtLevel = nullptr;
  ui::Text* txtMode = nullptr;
  ui::Text* txtCoin = nullptr;
  ui::Text* txtGem = nullptr;
  ui::Image* imgRank = nullptr;
  ui::Image* imgRankNpc = nullptr;
  int chosen = 0;

  StoryModeView() { backdrop = "selectmode"; }
  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;
  void OnDestroy() override;

  void OnChooseFighter(int i);
  void StartGame();
  void OnBack() override;

 private:
  void BuildList();
  void ShowBalances();
  bool bound_ = false;
  Event::Token itemToken_ = 0;
  bool subscribed_ = false;
};

}  // namespace ink
