#pragma once
// `--fight HERO OPPONENT ARENA`: builds that battle at once (mode ARCADE), runs
// it for the given frames and reports whether the opening ended with both
// fighters in their idle states.
#include <cstdint>
#include <string>
#include <vector>

namespace ink {

class Engine;

struct FightChoice {
  int hero = 0;
  int opponent = 0;
  int arena = 0;
  int aiLevel = -1;  // -1: the level the match configuration gives
  int storyMap = -1, storyLevel = -1;  // story position the opponent's stats scale with; -1: unchanged
};

// Accepts ids or keys of content/roster.json. False, with a message naming the bad value, otherwise.
bool ResolveFight(const std::string& contentDir, const std::vector<std::string>& args, FightChoice& out,
                  std::string& error);

// Loads the tables, writes the match configuration (mode ARCADE) and loads the
// battle scene. False, after logging why, when the tables or rows are missing.
bool PrepareFight(Engine& engine, const FightChoice& choice);
// After the run: 0 when the opening has finished and both fighters stand in
// their idle states, 1 (after saying where they are) otherwise.
int ReportFight(Engine& engine);
// Puts back the player's saved hero choice that PrepareFight replaced: a fight
// from the command line leaves the player's settings as they were.
void RestoreMatchSettings(Engine& engine);
// PrepareFight, the given frames, ReportFight, RestoreMatchSettings.
int RunFight(Engine& engine, const FightChoice& choice, int64_t frames);

}  // namespace ink
