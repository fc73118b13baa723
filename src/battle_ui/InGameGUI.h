#pragma once
// The battle scene's overlay: both fighter panels, the fight clock, the
// ready / fight / KO banners, the win and lose pictures, the pause button, the
// push button of beam clashes and the touch controls; runs the banner and
// end-of-fight sequences. Its widgets come from the template "UI/InGameGUI"
// (instantiated under this object when it has no canvas of its own). It follows
// the fight through BattleEvents: the bars, avatars, banners, the push button
// and the end sequences all answer what the fight announces.
#include <vector>

#include "battle/BattleEvents.h"
#include "platform/core/Sequence.h"
#include "platform/core/Singleton.h"

namespace ink {
namespace ui {
class RectTransform;
class Text;
class UIAnimator;
}  // namespace ui

class BaseCharacter;
class ClashMeter;
class Hub;
class UltraCutIn;

class InGameGUI : public SingletonMono<InGameGUI>, public BattleListener {
 public:
  // The story offers may be shown after every n-th level (remote "rate_popup_free").
  int ratePopupFree = 3;

  Hub* p1Hub = nullptr;
  Hub* p2Hub = nullptr;
  ui::UIAnimator* skePlay = nullptr;  // banner: states "fight" and "ok"
  GameObject* winImg = nullptr;
  GameObject* loseImg = nullptr;
  GameObject* menuBtn = nullptr;
  GameObject* pushBtn = nullptr;
  bool startShowDeadOne = false;
  std::vector<ui::RectTransform*> tfControlLeft, tfControlRight;
  ui::RectTransform* tfControl = nullptr;
  GameObject* objLuckyCard = nullptr;
  GameObject* objFreeSpin = nullptr;
  ui::Text* txtTime = nullptr;
  ClashMeter* clashMeter = nullptr;  // shown with the push button
  UltraCutIn* ultraCutIn = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // What the fight announces.
  void OnFallenLanded(const BaseCharacter& f) override;
  void OnReadyBanner() override { ReadyFX(); }
  void OnFightStarted() override { ShowMenuButton(true); }
  void OnRunOpponentDown(const BaseCharacter&) override { ActShowNewEnemy(); }
  void OnFightEnded(const FightResult& result) override;
  void OnClashBegan(const BaseCharacter& owner) override;
  void OnClashEnded(const BaseCharacter&) override { ShowPushButton(false); }
  void OnUltraImpact(const BaseCharacter& attacker) override { ShowUltraCutIn(attacker); }

  void ReadyFX();
  void WinFX();
  void LoseFX();
  void ActEndFight(bool isPlayerWin);
  void ActShowNewEnemy();
  void HideAll();
  void OnPause();
  // The pause button: shown when the fight starts, hidden when it ends.
  void ShowMenuButton(bool show);
  bool menuShown() const;
  // The push button of beam and ultra clashes.
  void ShowPushButton(bool show);
  // A landed ultra's payoff: the attacker's cut-in (from the player's side for the player).
  void ShowUltraCutIn(const BaseCharacter& attacker);

  // The back key as the HUD handles it (called from Update; tests call it directly).
  void OnBackKey();
  // What the end sequence chose in story mode: "lose", "win", "lucky_card", "free_spin".
  const char* lastStoryChoice() const { return storyChoice_; }
  // Whether a story level may show an offer (every every-th level; below 1 counts as 1).
  static bool OfferLevel(int levelIndex, int every);
  // "1:07": minutes and seconds of fighting.
  static void FormatClock(float seconds, char* out, size_t size);

 private:
  void BuildWidgets();
  void Bind();
  void ApplyNotchInset();
  void UpdateClock();
  Sequence ResultBanner(bool win);
  Sequence EndFightSequence(bool isPlayerWin);
  Sequence StoryEnd(bool isPlayerWin);
  Sequence NewEnemySequence();
  void QuickModeEnd(bool isPlayerWin);
  void RecordOutcome(const FightResult& result);
  void ShowResultPopup(bool isPlayerWin);

  BattleSubscription subscription_;
  int shownSecond_ = -1;
  const char* storyChoice_ = "";
};

}  // namespace ink
