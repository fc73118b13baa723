#pragma once
// `--fight HERO OPPONENT ARENA`: builds that battle at once in the chosen mode,
// answers the revive offer as told, runs it to its end (or for the given
// frames) and prints its result line. A fight from the command line ends with
// that line whatever its mode: it stands in for the mode's result screens.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/GameManager.h"

namespace ink {

class Engine;

// How a command-line fight answers the revive offer. None: nobody answers, so
// the first fall ends the fight.
enum class ReviveAnswer { None, Video, Gems, Decline };

struct FightChoice {
  int hero = 0;
  int opponent = 0;
  int arena = 0;
  GameMode mode = GameMode::ARCADE;
  int aiLevel = -1;  // -1: the level the match configuration gives
  int storyMap = -1, storyLevel = -1;  // story position the opponent's stats scale with; -1: unchanged
  int tournamentRound = -1;            // -1: unchanged
  bool boostPower = false, boostHp = false, boostKi = false;
  ReviveAnswer revive = ReviveAnswer::None;
};

// "arcade", "survival", "training", "versus", "tournament"; false for anything else.
bool ParseGameMode(const std::string& name, GameMode& out);
// "power", "hp", "ki" into the choice's boosts; false (error names the word) for anything else.
bool ParseBoosts(const std::vector<std::string>& names, FightChoice& out, std::string& error);
// "video", "gems", "decline"; false for anything else.
bool ParseReviveAnswer(const std::string& name, ReviveAnswer& out);

// Accepts ids or keys of content/roster.json. False, with a message naming the bad value, otherwise.
bool ResolveFight(const std::string& contentDir, const std::vector<std::string>& args, FightChoice& out,
                  std::string& error);

// Loads the tables, writes the match configuration (mode, story position,
// tournament round, boosts), sets up the revive answer and loads the battle
// scene. False, after logging why, when the tables or rows are missing.
// beforeLoad runs once the tables are in and the match is configured, just
// before the battle is built (a replay puts back what else the fight reads).
// inStep: the battle scene is loaded the way the menus load it, built during
// the frames that follow, rather than at once.
bool PrepareFight(Engine& engine, const FightChoice& choice, const std::function<void()>& beforeLoad = {},
                  bool inStep = false);
// Game-time cap of a fight run to its end; a fight still running then is reported unfinished.
constexpr double kFightCapSeconds = 300.0;
// Steps until the fight's end sequence has run (the engine quits), frames have
// run (frames >= 0), or the cap. True when the fight was decided.
bool RunUntilFightEnds(Engine& engine, int64_t frames);
// After the run: a decided fight prints its result line (when its end sequence
// has not) and gives the engine's exit code. Otherwise, after a run to the end
// (ranToTheEnd), 1: the fight did not end (0 for a training fight, which never
// does); after a run of given frames, 0 when the opening has finished and both
// fighters are in the fight, 1 (after saying where they are) when not.
int ReportFight(Engine& engine, bool ranToTheEnd = false);
// Puts back the player's saved hero choice that PrepareFight replaced: a fight
// from the command line leaves the player's settings as they were.
void RestoreMatchSettings(Engine& engine);
// PrepareFight, RunUntilFightEnds, ReportFight, RestoreMatchSettings.
int RunFight(Engine& engine, const FightChoice& choice, int64_t frames);

}  // namespace ink
