#pragma once
// The win popup of a story fight: the level's stars, the coins, gems and hero
// cards the win pays (flying into the balances), a video multiplier (X2, X3
// after three wins without one, X10 on a level won before), the hero-card
// reveal, the star-reward bar with its epic key, then home, replay or next.
// Everything the win earns is recorded when the popup shows, together.
#include <array>
#include <string>

#include "data/ViewIds.h"
#include "meta/StoryRules.h"
#include "platform/core/Sequence.h"
#include "ui/ResultPopup.h"

namespace ink {
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class PopupWin : public ResultPopup {
 public:
  // Wins shown since the last used multiplier video; lives for the run.
  struct WinCount {
    int countWin = 0;
  };

  ui::Text* txtCoin = nullptr;
  ui::Text* txtDiamond = nullptr;
  std::array<ui::Image*, 3> imgStarsWin{};
  ui::Text* txtCoinReward = nullptr;
  ui::Text* txtGemReward = nullptr;
  ui::Text* txtValueHero = nullptr;
  GameObject* objGemReward = nullptr;
  GameObject* objHeroReward = nullptr;
  GameObject* objHeroCard = nullptr;
  ui::Image* imgHero = nullptr;
  ui::Image* imgProgressStarReward = nullptr;
  ui::Text* txtProgressStarReward = nullptr;
  GameObject* tfObjReward = nullptr;
  ui::Text* txtNext = nullptr;
  GameObject* objRewardButtons = nullptr;
  GameObject* objEndButtons = nullptr;
  ui::Button* btnX2 = nullptr;
  ui::Button* btnNoThank = nullptr;

  std::array<bool, 3> isStars{};
  bool isFirstWin = false;
  int coinReward = 0, gemReward = 0, valueHero = 0;
  int idHero = -1;
  int starsReward = 0;
  int starRequiteKey = story::kStarRequireKey;
  int LevelCurrent = 0, MapCurrent = 0;
  bool isBackToWorldMap = false;
  bool isTutorial = false;

  void Awake() override;
  void Show() override;
  void OnX2();
  void OnNoThank();
  void OnNext();
  void OnReplay();
  void OnHome();
  // The video button's caption ("X2", "X3" or "X10").
  const std::string& multiplier() const { return base_.multiplier; }
  const story::WinRecord& record() const { return record_; }
  bool multiplierUsed() const { return multiplierUsed_; }

 private:
  void Bind();
  void WriteTexts();
  void DrawBar(int value);
  void CheckFreeCard();
  Sequence StarRewardSequence();
  void Fly(bool gems, int value, GameObject* from);
  void Leave(ViewIndex view);
  story::WinReward base_;
  story::WinRecord record_;
  bool multiplierUsed_ = false;
  bool videoPending_ = false;
  bool cardStepDone_ = false;
  bool leaving_ = false;
  bool bound_ = false;
};

}  // namespace ink
