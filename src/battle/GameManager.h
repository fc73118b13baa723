#pragma once
// The app-wide match configuration: hero, opponent, arena, mode and difficulty,
// the story position and tournament round of the fight, the chain of opponents
// of a survival run, one-shot boosts, the revives allowed, and the menu view (by
// id) to open when the player comes back from a battle. Survives scene changes.
// The menus write it and call OnPlay; the battle driver and the fighters read
// it; the result flows (and `--fight`) write their outcome back through it.
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "data/ViewIds.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace ink {

struct ConfigGameModeRecord;
struct ViewParams;  // the menus' parameters for the view to return to

enum class GameMode : int32_t { ARCADE = 0, VERSUS = 1, SURVIVAL = 2, TRANING = 3, TOURNAMENT = 4 };
enum class GameDifficult : int32_t { EASY = 0, MEDIUM = 1, HARD = 2, HELL = 3 };

class GameManager : public SingletonMono<GameManager> {
 public:
  static constexpr int kLevelsPerMapFactor = 14;
  static constexpr int kSurvivalBeatenToEnd = 4;  // a survival run is five opponents

  int32_t npc = 0;
  int32_t map = 0;
  int32_t currentHP = 0;
  bool isWin = false;
  bool isPrefectWin = false;
  int32_t totalBonus = 0;
  GameMode gameMode = GameMode::ARCADE;
  GameDifficult gameDifficult = GameDifficult::EASY;
  ViewIndex defaultViewIndex = ViewIndex::MenuView;
  bool BoostPower = false;
  bool BoostHp = false;
  bool BoostKi = false;
  std::vector<Color> color_Rank;  // per ERank: D grey ... Z white-violet
  // Pictures per ERank shared by the hero screens (content "Config/GameManager"):
  // the rank badge, and the card backgrounds of the hero shop list (BG1) and of
  // the hero cards of other lists (BG2), unlocked and locked.
  std::vector<std::string> spriteRanks, spritesBG1, spritesBG1_Locked, spritesBG2, spritesBG2_Locked;
  int32_t enemyAILv = 0;
  std::vector<int32_t> arcadeLastEnemy;
  std::shared_ptr<ViewParams> viewParams;
  // True in the tutorial fight (set by the tutorial).
  bool isTutorialBattle = false;
  // The story position chosen on the story map screen: level 0-14 of chapter
  // (map) mapSelected. The opponent's stats, its ultra lock and the damage the
  // player takes scale with it.
  int32_t levelSelected = 0;
  int32_t mapSelected = 0;
  // Whether the story screens have chosen a position this run (the chapter
  // screen keeps a chosen chapter when the player comes back to it).
  bool storySelectionMade = false;
  // The tournament round of the fight about to start (an ETounamentRound), set
  // from the tournament record when a round starts.
  int32_t tournamentRound = 0;
  // Revives allowed in one battle scene.
  int32_t maxReborn = 1;
  // Set up on the quick-mode screens (any mode, VERSUS too): the fight ends in
  // the quick-mode result view and never touches story progress or rewards.
  bool quickMatch = false;

  void Awake() override;

  // Stored settings "player.current" and "dif.current".
  int player() const;
  // A command-line fight's hero: read as the player's while it lasts and never
  // stored, so a game killed mid-fight leaves the player's own choice in place.
  int matchPlayer = -1;
  void SetPlayer(int v);
  int dif() const;
  void SetDif(int v);

  void Init(const std::function<void()>& callback);
  void OnPlay();
  void RandomNewEnemy();
  void RandomMap();
  void NextEnemy();
  bool CheckEndSurvivalMode() const;
  void ResetNewMatch();
  void ResetVernusMatch();
  void ClearToMenu();
  void ClearToMenu(ViewIndex viewIndex, std::shared_ptr<ViewParams> params);
  static int GetLevelCurrent(int level, int map);
  int GetTotalLevel() const;
  void PlayerWin() {}
  void PlayerLose() {}
  // The AI level of the fight about to start: 3 in the tutorial, by round in a
  // tournament (2, 4, 9, 9), otherwise enemyAILv.
  int GetEnemyAILevel() const;
  void SetEnemyAI();

  // The quick-mode result view's coins: the reward of the mode's row at
  // gameDifficult; in SURVIVAL by the opponents beaten so far (k): 0, half,
  // twice, then 2k - 2 times the reward.
  int GetGoldReward() const;
  // The row of a mode at a difficulty (key mode + 4 x difficulty), or nullptr.
  static const ConfigGameModeRecord* ModeRecord(GameMode mode, GameDifficult difficult);
  // Which hero a card reward belongs to: weighted by hero, the early weights
  // while the player still plays the first hero below level 15.
  int RandomHero();
  // A locked hero for an unlock reward. With every hero unlocked there is none
  // to give: a card-reward hero comes out instead (already unlocked, so the
  // caller gives that hero's cards).
  int RandomHeroUnlock();
  // Any hero but id, the later heroes weighted a little more.
  int RandomHeroConvert(int id);
  // The weighted choice itself: x in [0, 1) scaled by the sum, walked in index
  // order. Never an entry of weight 0 (rounding at the end falls back to the
  // last entry that has weight); -1 when no entry has any.
  static int WeightedChoice(const std::vector<int>& weights, float x);

  Color RankColor(int rank) const;
  // Reads the picture tables (Awake does).
  void LoadPictures();
  // The picture of a table above at a rank ("" out of range).
  static const std::string& RankPicture(const std::vector<std::string>& table, int rank);
  static constexpr const char* kPicturesAsset = "Config/GameManager";
};

}  // namespace ink
