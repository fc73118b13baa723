#pragma once
// The daily systems' arithmetic, apart from their screens: which day of the
// gift calendar is today's, the online prizes' states and the menu's texts
// and badges, the daily tasks' rows and the weighted hero draws.
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "data/save/GameSaveData.h"

namespace ink {

// The online prizes unlock after this many counted seconds of play each.
constexpr int kOnlineRewardSeconds = 180;
// Position of the day's last prize as the menu counts it.
constexpr int kLastOnlinePrize = 10;
// Videos to watch in a day for the ad-watching reward.
constexpr int kAdsForReward = 10;

// The calendar runs again from its first day once its last day has passed.
int GiftCalendarIndex(int playedDay, int calendarLength);

enum class GiftTileState { Future, Claimed, Claimable };
// Tile i of a calendar whose today is `today` (an index into the calendar).
GiftTileState GiftTile(int i, int today, bool collectedToday);

// The state of online prize i with c prizes collected up to (c = last index, -1 none).
enum class OnlineState { COLLECTED = 0, TIMER_COUNTDOWN = 1, WAIT_COLLECT = 2, WAIT_COUNTDOWN = 3 };
OnlineState OnlinePrizeState(int i, int counter, int seconds);
// "mm:ss" left of the running countdown.
std::string OnlineCountdownText(int seconds);
// The menu's online button: "ONLINE", or the time left while a prize counts down.
std::string OnlineButtonText(int counter, int seconds);
// A prize is waiting to be collected.
bool OnlineBadge(int counter, int seconds);
// The ad-watching reward can be collected.
bool FreeRewardBadge(bool collectedToday, int adsWatched);
// Coins and gems of an online prize grow with the story map reached.
int OnlinePrizeValue(CurrencyType currency, int baseValue, int mapCurrent);

// One row of the daily task panel.
struct TaskRow {
  enum class Button { Doing, Collect, Done };
  std::string progress;  // "n/target" or "target/target"
  float fill = 0;
  Button button = Button::Doing;
  int reward = 0;  // with the day's multiplier
};
TaskRow DailyTaskRow(const DailyTaskData& task, int target, int reward, bool doubled);
// A task can be claimed now.
bool DailyTaskReady(const DailyTaskData& task, int target);

// Weighted choice over the heroes with a positive weight and allowed[i]; x in [0, 1).
// -1 when no hero is allowed.
int WeightedHero(const std::vector<int>& weights, const std::vector<bool>& allowed, float x);

}  // namespace ink

namespace ink {

// The menu's daily-gift button: lit while today's gift waits (the calendar starts again after its last day).
inline bool DailyGiftBadge(bool collectedToday) { return !collectedToday; }
// The chest button: a chest is free or a key is owned.
inline bool ChestBadge(bool commonFree, bool epicFree, int commonKeys, int epicKeys) {
  return commonFree || epicFree || commonKeys > 0 || epicKeys > 0;
}

}  // namespace ink
