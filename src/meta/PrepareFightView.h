#pragma once
// The "VS" screen every fight from the menus passes through: the player's hero
// and the opponent large, face to face, with their names and ranks and the
// opponent's rank aura; they slide in, and 3.5 s after the screen walks in the
// battle starts loading behind its cover. It cannot be skipped.
#include <memory>

#include "ui/ShellView.h"

namespace ink {
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

class FxHero;
class HeroFigure;
class HeroUIManager;

class PrepareFightView : public ShellView {
 public:
  static constexpr float kHeroSlide = 1.0f, kBeforeOpponent = 0.5f, kBeforeBattle = 3.0f;

  HeroUIManager* heroUI = nullptr;
  HeroFigure* p2Image = nullptr;
  FxHero* fxP2 = nullptr;
  ui::RectTransform* tfP1 = nullptr;
  ui::RectTransform* tfP2 = nullptr;
  // Name plates and the opponent's portrait.
  ui::Text *txtNameP1 = nullptr, *txtNameP2 = nullptr, *txtRankP1 = nullptr, *txtRankP2 = nullptr;
  ui::Image *imgRankP1 = nullptr, *imgRankP2 = nullptr, *imgPortraitP2 = nullptr;
  ui::Text* txtArena = nullptr;

  PrepareFightView() { backdrop = "arcade"; }
  void Awake() override;
  void Setup(std::shared_ptr<ViewParams> params) override;
  bool PreWalkIn() override;
  void WalkedIn() override;
  void WalkedOut() override;
  void EnterBattle();
  // True once the battle has been asked to load.
  bool entered() const { return entered_; }

 private:
  void Bind();
  Sequence Prepare();
  ui::RectTransform* heroRt_ = nullptr;
  ui::RectTransform* rivalRt_ = nullptr;
  bool bound_ = false, entered_ = false;
};

}  // namespace ink
