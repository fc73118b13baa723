/*
 * Computes what a story win pays and where it leads, and keeps the campaign's progress in
 * DataManager. The reward, multiplier, star and selection functions are pure calculations.
 * RecordWin combines AdvanceOnWin and AddStars with the stored state and writes the outcome in one
 * batch. SetUpChapters opens the HARD chapters that EASY progress has earned, and the remaining
 * functions answer the screens' questions from the stored progress.
 */
#include "meta/StoryRules.h"

#include <algorithm>

#include "data/save/DataManager.h"

namespace ink::story {

int LevelNumber(int level, int map) { return level + 14 * map; }

// Level 6 of chapter 1 has number 20, so it pays 10 * 20 + 700 = 900 coins, 10 gems and 2 cards.
// The caption's countWin limit must match the one in ApplyMultiplier, or the button would promise
// a different factor from the one paid.
WinReward FirstWinReward(int level, int map, int countWin) {
  WinReward r;
  r.coins = 10 * LevelNumber(level, map) + 700;
  r.gems = level == 6 ? 10 : (level == 14 ? 20 : 0);
  r.cards = (level == 6 || level == 14) ? 2 : 1;
  r.multiplier = countWin > 2 ? "X3" : "X2";
  return r;
}

// Pays a tenth of the first win's coins and no gems or cards: 900 becomes 90, which the X10 video
// brings back to 900. The division leaves no remainder, since the sum is a multiple of 10.
WinReward RepeatWinReward(int level, int map) {
  WinReward r;
  r.coins = (10 * LevelNumber(level, map) + 700) / 10;
  r.multiplier = "X10";
  return r;
}

WinReward TutorialWinReward() {
  WinReward r;
  r.coins = 1000;
  r.gems = 10;
  r.cards = 2;
  r.multiplier = "X2";
  return r;
}

// The extras use factor - 1 because the base is counted separately: 900 coins at X3 add 1800 for a
// total of 2700. Cards are multiplied only on a first win.
MultiplierPay ApplyMultiplier(const WinReward& base, bool firstWin, int countWin) {
  MultiplierPay p;
  int factor = 10;
  if (firstWin) factor = countWin < 3 ? 2 : 3;
  p.extraCoins = (factor - 1) * base.coins;
  p.extraGems = (factor - 1) * base.gems;
  p.coins = factor * base.coins;
  p.gems = factor * base.gems;
  p.cards = firstWin ? factor * base.cards : base.cards;
  return p;
}

// Both limits are strict: exactly 180 s misses star 1, and with maxHp 101 star 2 needs 51 HP.
std::array<bool, 3> EarnedStars(float fightTime, int hp, int maxHp, bool tutorial) {
  return {true, fightTime < kStarTimeLimit || tutorial, hp > maxHp / 2};
}

Selection AdvanceOnWin(int level, int map, int dif) {
  Selection s{level, map, false};
  if (level < kLastLevel) {
    s.level += 1;
  } else if (map <= kLastChapter - 1) {
    // Set on both difficulties, though only EASY moves on: winning 14 in chapter 3 selects level 0
    // of chapter 4 on EASY and stays put on HARD. The last level of chapter 10 changes nothing.
    s.backToWorldMap = true;
    if (dif == 0) {
      s.map += 1;
      s.level = 0;
    }
  }
  return s;
}

StarBar AddStars(int before, int newStars) {
  StarBar b{std::clamp(before, 0, kStarRequireKey), 0};
  // Stars are added one at a time so that the rest carry over a full bar: 13 plus 3 pays one key
  // and leaves 1.
  for (int i = 0; i < newStars; ++i) {
    b.after = std::min(b.after + 1, kStarRequireKey);
    if (b.after == kStarRequireKey) {
      b.keys += 1;
      b.after = 0;
    }
  }
  return b;
}

int FurthestMap(const DataManager& dm, int dif) { return dif == 0 ? dm.MapCurrent() : dm.MapHardCurrent(); }
int FurthestLevel(const DataManager& dm, int dif) { return dif == 0 ? dm.LevelCurrent() : dm.LevelHardCurrent(); }

WinRecord RecordWin(DataManager& dm, int level, int map, int dif, const std::array<bool, 3>& stars) {
  WinRecord w;
  DataManager::FlushBatch batch(dm);
  // Has to be read before SetCompletedLevel below, or no win would count as the first.
  w.firstWin = !dm.GetCompletedLevel(level, dif, map);
  w.next = AdvanceOnWin(level, map, dif);
  // The furthest progress follows the selection; on HARD it stays in its chapter.
  if (dif == 0) {
    // Progress only moves forward: with chapter 2 level 5 reached, replaying chapter 0 level 3
    // gives a next level of 4 there and leaves the pointer alone.
    if (dm.MapCurrent() < w.next.map) {
      dm.SetMapCurrent(w.next.map);
      dm.SetLevelCurrent(w.next.level);
    } else if (dm.MapCurrent() == w.next.map && dm.LevelCurrent() < w.next.level) {
      dm.SetLevelCurrent(w.next.level);
    }
  } else if (dm.MapHardCurrent() < w.next.map) {
    dm.SetMapHardCurrent(w.next.map);
    dm.SetLevelHardCurrent(w.next.level);
  } else if (dm.MapHardCurrent() == w.next.map && dm.LevelHardCurrent() < w.next.level) {
    dm.SetLevelHardCurrent(w.next.level);
  }
  if (dm.OnGetUnlockLevel(w.next.level, dif, w.next.map) != 1) dm.OnUnlockedLevel(w.next.level, dif, w.next.map);
  for (int i = 0; i < 3; ++i) {
    // Compared with the stored star before SetStarLevel writes it, so a star earned again doesn't
    // fill the bar twice.
    w.newStars[static_cast<size_t>(i)] = stars[static_cast<size_t>(i)] && dm.GetStarLevel(level, dif, map, i) <= 0;
    if (w.newStars[static_cast<size_t>(i)]) w.newStarCount += 1;
    if (stars[static_cast<size_t>(i)]) dm.SetStarLevel(level, dif, map, i);
  }
  dm.SetCompletedLevel(level, dif, map);
  w.barBefore = dm.StarReward();
  w.bar = AddStars(w.barBefore, w.newStarCount);
  dm.SetStarReward(w.bar.after);
  if (w.bar.keys > 0) dm.AddEpicKey(w.bar.keys, "PopupWin");
  return w;
}

// With EASY progress at chapter 3, HARD chapters 0-2 open and the HARD pointer rises to at least
// 2. Running it again changes nothing, because each unlock is checked first.
void SetUpChapters(DataManager& dm) {
  DataManager::FlushBatch batch(dm);
  if (dm.OnGetUnlockLevel(0, 0, 0) != 1) dm.OnUnlockedLevel(0, 0, 0);
  const int easy = dm.MapCurrent();
  for (int b = 0; b < easy; ++b)
    if (dm.OnGetUnlockLevel(0, 1, b) != 1) dm.OnUnlockedLevel(0, 1, b);
  // The strict comparison protects the HARD level reached: a pointer already at that chapter or
  // beyond isn't reset to level 0.
  if (easy >= 1 && dm.MapHardCurrent() < easy - 1) {
    dm.SetMapHardCurrent(easy - 1);
    dm.SetLevelHardCurrent(0);
  }
}

bool HardLocked(const DataManager& dm) { return dm.MapCurrent() < 1; }

// A HARD chapter needs EASY progress beyond it as well as the HARD pointer at or past it. With
// EASY at chapter 3, HARD chapter 3 is still locked.
bool ChapterLocked(const DataManager& dm, int mapId, int dif) {
  if (dif == 0) return dm.MapCurrent() < mapId;
  return mapId >= dm.MapCurrent() || dm.MapHardCurrent() < mapId;
}

int UnlockedLevels(const DataManager& dm, int mapId, int dif) {
  int n = 0;
  for (int l = 0; l < kLevels; ++l) n += dm.OnGetUnlockLevel(l, dif, mapId) == 1 ? 1 : 0;
  return n;
}

int CompletedLevels(const DataManager& dm, int mapId, int dif) {
  int n = 0;
  for (int l = 0; l < kLevels; ++l) n += dm.GetCompletedLevel(l, dif, mapId) ? 1 : 0;
  return n;
}

// The furthest chapter uses its stored level; other chapters use the number of completed levels.
// The clamp keeps a finished chapter's count of 15 on the last level, 14.
int MarkerLevel(const DataManager& dm, int mapId, int dif) {
  const int c = FurthestMap(dm, dif) == mapId ? FurthestLevel(dm, dif) : CompletedLevels(dm, mapId, dif);
  return std::clamp(c, 0, kLastLevel);
}

// Chapters cycle through the arenas: with 4 of them, chapter 5 uses arena 1. A count of zero gives
// 0 instead of dividing by zero.
int ArenaOfChapter(int mapId, int arenaCount) { return arenaCount > 0 ? mapId % arenaCount : 0; }

}  // namespace ink::story
