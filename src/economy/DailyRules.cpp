/*
 * Pure functions turn saved counters and configured numbers into what the daily screens show:
 * positions, states, texts, badges and amounts. They keep no state. DailyTaskRow and
 * DailyTaskReady must agree on when a task can be collected, since one decides the button and the
 * other guards the claim.
 */
#include "economy/DailyRules.h"

#include <algorithm>

#include "economy/Schedules.h"

namespace ink {

int GiftCalendarIndex(int playedDay, int calendarLength) {
  if (calendarLength <= 0) return 0;
  const int d = playedDay % calendarLength;
  // The remainder of a negative day is negative: with 30 days, day -1 gives -1 and becomes 29,
  // while day 30 gives 0.
  return d < 0 ? d + calendarLength : d;
}

GiftTileState GiftTile(int i, int today, bool collectedToday) {
  if (i > today) return GiftTileState::Future;
  // Past days count as claimed even if they were missed.
  if (i < today || collectedToday) return GiftTileState::Claimed;
  return GiftTileState::Claimable;
}

OnlineState OnlinePrizeState(int i, int counter, int seconds) {
  if (i <= counter) return OnlineState::COLLECTED;
  // With counter -1, prize 0 is the one that counts down.
  if (i == counter + 1)
    return seconds < kOnlineRewardSeconds ? OnlineState::TIMER_COUNTDOWN : OnlineState::WAIT_COLLECT;
  return OnlineState::WAIT_COUNTDOWN;
}

std::string OnlineCountdownText(int seconds) {
  const int left = std::max(0, kOnlineRewardSeconds - seconds);
  return Pad2(left / 60) + ":" + Pad2(left % 60);
}

std::string OnlineButtonText(int counter, int seconds) {
  if (counter >= kLastOnlinePrize || seconds <= 0 || seconds >= kOnlineRewardSeconds) return "ONLINE";
  return OnlineCountdownText(seconds);
}

bool OnlineBadge(int counter, int seconds) { return seconds >= kOnlineRewardSeconds && counter < kLastOnlinePrize; }

bool FreeRewardBadge(bool collectedToday, int adsWatched) { return !collectedToday && adsWatched >= kAdsForReward; }

int OnlinePrizeValue(CurrencyType currency, int baseValue, int mapCurrent) {
  if (currency == CurrencyType::GOLD) return baseValue + 500 * mapCurrent;
  if (currency == CurrencyType::GEM) return baseValue + 25 * mapCurrent;
  return baseValue;
}

bool DailyTaskReady(const DailyTaskData& task, int target) { return !task.isClaimed && task.number >= target; }

TaskRow DailyTaskRow(const DailyTaskData& task, int target, int reward, bool doubled) {
  TaskRow r;
  r.reward = reward * (doubled ? 2 : 1);
  const std::string full = std::to_string(target) + "/" + std::to_string(target);
  if (task.isClaimed) {
    r.progress = full;
    r.fill = 1;
    r.button = TaskRow::Button::Done;
  } else if (task.number >= target) {
    r.progress = full;
    r.fill = 1;
    r.button = TaskRow::Button::Collect;
  } else {
    r.progress = std::to_string(task.number) + "/" + std::to_string(target);
    // A target of 0 or less has no fraction to show, so the bar is full instead of dividing by
    // zero.
    r.fill = target > 0 ? std::clamp(static_cast<float>(task.number) / static_cast<float>(target), 0.f, 1.f) : 1.f;
    r.button = TaskRow::Button::Doing;
  }
  return r;
}

// Weights 50, 30, 20 with the second hero not allowed sum to 70. For x = 0.8 the mark is 56: it
// passes the first hero, leaving 6, which is below 20, so hero 2 is chosen. At x = 1 the mark runs
// past every weight and the last eligible hero is returned.
int WeightedHero(const std::vector<int>& weights, const std::vector<bool>& allowed, float x) {
  int sum = 0, last = -1;
  for (size_t i = 0; i < weights.size() && i < allowed.size(); ++i)
    if (allowed[i] && weights[i] > 0) sum += weights[i], last = static_cast<int>(i);
  if (last < 0) return -1;
  float at = std::clamp(x, 0.f, 1.f) * static_cast<float>(sum);
  for (size_t i = 0; i < weights.size() && i < allowed.size(); ++i) {
    if (!allowed[i] || weights[i] <= 0) continue;
    if (at < static_cast<float>(weights[i])) return static_cast<int>(i);
    at -= static_cast<float>(weights[i]);
  }
  return last;
}

}  // namespace ink
