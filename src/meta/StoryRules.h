#pragma once
// The story campaign's rules, apart from the screens that show them: what a
// win pays and which stars it earns, how the selection and the furthest
// progress advance, how the video multipliers pay, the star-reward bar, which
// chapters and levels are open, and the arena of a chapter.
#include <array>
#include <string>

namespace ink {

class DataManager;

namespace story {

constexpr int kLevels = 15;  // per chapter
constexpr int kLastLevel = 14;
constexpr int kLastChapter = 10;          // a win advances the selection up to this chapter
constexpr int kStarRequireKey = 15;       // length of the star-reward bar
constexpr float kStarTimeLimit = 180.0f;  // seconds: star 1 needs a quicker win
constexpr int kReviveGems = 100;
constexpr float kReviveSeconds = 10.0f;

// A level's number for rewards and analytics.
int LevelNumber(int level, int map);

// What a win pays before any multiplier.
struct WinReward {
  int coins = 0;
  int gems = 0;
  int cards = 0;           // hero cards (0: no card row)
  std::string multiplier;  // caption of the video button: "X2", "X3" or "X10"
};
// countWin: wins shown since the last used multiplier, this win included.
WinReward FirstWinReward(int level, int map, int countWin);
WinReward RepeatWinReward(int level, int map);
WinReward TutorialWinReward();

// What a finished multiplier video adds (paid at once) and the totals shown after it.
// Cards are not paid here: the card dialog pays the total.
struct MultiplierPay {
  int extraCoins = 0, extraGems = 0;
  int coins = 0, gems = 0, cards = 0;
};
MultiplierPay ApplyMultiplier(const WinReward& base, bool firstWin, int countWin);

// Star 0 always; star 1 below 180 s of fighting (or in the tutorial); star 2 with
// more than half the hero's HP left (the half rounded down).
std::array<bool, 3> EarnedStars(float fightTime, int hp, int maxHp, bool tutorial);

// The selection after a win: the next level, or the next chapter's first on
// EASY (then the chapter screen shows). HARD stays on a chapter's last level.
struct Selection {
  int level = 0, map = 0;
  bool backToWorldMap = false;
};
Selection AdvanceOnWin(int level, int map, int dif);

// The star-reward bar after adding newStars to a bar at `before`: a full bar
// pays one epic key and starts again.
struct StarBar {
  int after = 0;
  int keys = 0;
};
StarBar AddStars(int before, int newStars);

// Everything a win records, stored together at once: the next level unlocked,
// the furthest progress, the played level's stars and completion, the bar and
// its epic key. Returns which stars were new (not stored by an earlier win).
struct WinRecord {
  std::array<bool, 3> newStars{};
  int newStarCount = 0;
  int barBefore = 0;
  StarBar bar;
  bool firstWin = false;
  Selection next;
};
WinRecord RecordWin(DataManager& dm, int level, int map, int dif, const std::array<bool, 3>& stars);

// The chapter screen's set-up: level 0 of EASY chapter 0 open; every HARD chapter
// behind the EASY progress open at its level 0, the HARD pointer raised to the
// furthest of them (at its level 0 when it moves to another chapter).
void SetUpChapters(DataManager& dm);
bool HardLocked(const DataManager& dm);
// Whether chapter entry mapId is locked on a difficulty.
bool ChapterLocked(const DataManager& dm, int mapId, int dif);
// Levels of a chapter unlocked on a difficulty (the entry's "n/15").
int UnlockedLevels(const DataManager& dm, int mapId, int dif);
int CompletedLevels(const DataManager& dm, int mapId, int dif);
// Where the next-level marker stands on a chapter's map.
int MarkerLevel(const DataManager& dm, int mapId, int dif);
// The furthest chapter and level on a difficulty.
int FurthestMap(const DataManager& dm, int dif);
int FurthestLevel(const DataManager& dm, int dif);
// The arena of a chapter's fights.
int ArenaOfChapter(int mapId, int arenaCount);

}  // namespace story
}  // namespace ink
