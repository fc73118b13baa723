// The daily systems' arithmetic: calendar days, online prize states, the
// menu's online text and badges, and the task rows.
#include <gtest/gtest.h>

#include "economy/DailyRules.h"

using namespace ink;

// The index is the day modulo the calendar length, so day 30 of 28 gives 2 and day 56 gives 0. A
// length of 0 has to give 0 and not divide by zero.
TEST(DailyRules, TheGiftCalendarStartsAgainAfterItsLastDay) {
  struct Case {
    int day, length, index;
  } cases[] = {{0, 28, 0}, {27, 28, 27}, {28, 28, 0}, {30, 28, 2}, {56, 28, 0}, {5, 0, 0}, {3, 1, 0}};
  for (auto c : cases) EXPECT_EQ(GiftCalendarIndex(c.day, c.length), c.index) << c.day << " of " << c.length;
}

// The collected flag counts for today's tile alone: a tile before today reads Claimed even when
// the flag is false, and one after today stays Future even when it is true.
TEST(DailyRules, GiftTilesArePastTodayOrToCome) {
  struct Case {
    int tile, today;
    bool collected;
    GiftTileState state;
  } cases[] = {{0, 2, false, GiftTileState::Claimed}, {2, 2, false, GiftTileState::Claimable},
               {2, 2, true, GiftTileState::Claimed},  {3, 2, false, GiftTileState::Future},
               {3, 2, true, GiftTileState::Future},   {0, 0, false, GiftTileState::Claimable}};
  for (auto c : cases)
    EXPECT_EQ(GiftTile(c.tile, c.today, c.collected), c.state) << c.tile << " today " << c.today << " " << c.collected;
}

// The counter is the index of the last prize taken, with -1 for none, so prize counter + 1 is the
// one whose time runs. With counter -1, prize 0 opens at exactly 180 seconds, while prize 1 still
// waits at 500 because prize 0 has not been taken.
TEST(DailyRules, OnlinePrizesUnlockOneAfterAnotherAfterThreeMinutes) {
  using S = OnlineState;
  struct Case {
    int prize, counter, seconds;
    S state;
  } cases[] = {{0, -1, 0, S::TIMER_COUNTDOWN},  {0, -1, 179, S::TIMER_COUNTDOWN}, {0, -1, 180, S::WAIT_COLLECT},
               {1, -1, 500, S::WAIT_COUNTDOWN}, {0, 0, 500, S::COLLECTED},        {1, 0, 10, S::TIMER_COUNTDOWN},
               {10, 9, 180, S::WAIT_COLLECT},   {10, 10, 999, S::COLLECTED}};
  for (auto c : cases)
    EXPECT_EQ(OnlinePrizeState(c.prize, c.counter, c.seconds), c.state)
        << "prize " << c.prize << " counter " << c.counter << " seconds " << c.seconds;
}

// The countdown text is 180 minus the seconds, so 120 gives "01:00". At 0 seconds, and from 180
// on, the plain word returns. Counter 10 means the last prize is gone, which silences both text
// and badge even at 60 seconds.
TEST(DailyRules, TheMenusOnlineTextAndBadgeFollowTheSecondsAndTheDaysLastPrize) {
  struct Case {
    int counter, seconds;
    const char* text;
    bool badge;
  } cases[] = {{-1, 0, "ONLINE", false},   {-1, 1, "02:59", false},   {-1, 120, "01:00", false},
               {-1, 179, "00:01", false},  {-1, 180, "ONLINE", true}, {9, 400, "ONLINE", true},
               {10, 400, "ONLINE", false}, {10, 60, "ONLINE", false}, {3, 60, "02:00", false}};
  for (auto c : cases) {
    EXPECT_EQ(OnlineButtonText(c.counter, c.seconds), c.text) << c.counter << " / " << c.seconds;
    EXPECT_EQ(OnlineBadge(c.counter, c.seconds), c.badge) << c.counter << " / " << c.seconds;
  }
}

// On map 2 the gold prize rises by 1000 and the gem prize by 50 over their base amounts; an epic
// key stays a single key even on map 4.
TEST(DailyRules, OnlinePrizesGrowWithTheStoryMap) {
  EXPECT_EQ(OnlinePrizeValue(CurrencyType::GOLD, 300, 0), 300);
  EXPECT_EQ(OnlinePrizeValue(CurrencyType::GOLD, 300, 2), 1300);
  EXPECT_EQ(OnlinePrizeValue(CurrencyType::GEM, 5, 2), 55);
  EXPECT_EQ(OnlinePrizeValue(CurrencyType::KEY_EPIC, 1, 4), 1);
}

// The count is a threshold and not an exact match, so 14 videos qualify as well as 10. Once the
// reward is taken, the flag overrides the count.
TEST(DailyRules, TheVideoRewardNeedsTenVideosAndPaysOnceADay) {
  EXPECT_FALSE(FreeRewardBadge(false, 9));
  EXPECT_TRUE(FreeRewardBadge(false, 10));
  EXPECT_TRUE(FreeRewardBadge(false, 14));
  EXPECT_FALSE(FreeRewardBadge(true, 14));
}

// The chest badge is an OR of its four inputs: each one is raised alone here, so dropping any of
// them from the rule fails a line.
TEST(DailyRules, TheChestAndGiftBadges) {
  EXPECT_FALSE(ChestBadge(false, false, 0, 0));
  EXPECT_TRUE(ChestBadge(true, false, 0, 0));
  EXPECT_TRUE(ChestBadge(false, true, 0, 0));
  EXPECT_TRUE(ChestBadge(false, false, 1, 0));
  EXPECT_TRUE(ChestBadge(false, false, 0, 2));
  EXPECT_TRUE(DailyGiftBadge(false));
  EXPECT_FALSE(DailyGiftBadge(true));
}

// Progress is clamped for display, so 7 of 5 reads "5/5". Claiming changes the button alone, and
// doubling changes the reward alone, from 300 to 600, even for a task that has not begun.
TEST(DailyRules, TaskRowsShowProgressCappedAtTheTargetAndTheDaysMultiplier) {
  using B = TaskRow::Button;
  struct Case {
    int number;
    bool claimed, doubled;
    const char* progress;
    B button;
    int reward;
  } cases[] = {{2, false, false, "2/5", B::Doing, 300},   {5, false, false, "5/5", B::Collect, 300},
               {7, false, false, "5/5", B::Collect, 300}, {7, true, false, "5/5", B::Done, 300},
               {7, false, true, "5/5", B::Collect, 600},  {0, false, true, "0/5", B::Doing, 600}};
  for (auto c : cases) {
    const TaskRow r = DailyTaskRow({c.number, c.claimed}, 5, 300, c.doubled);
    EXPECT_EQ(r.progress, c.progress) << c.number;
    EXPECT_EQ(r.button, c.button) << c.number;
    EXPECT_EQ(r.reward, c.reward) << c.number;
    // Readiness must agree with the row's Collect button, or a badge could announce a task that
    // the row does not let the player collect.
    EXPECT_EQ(DailyTaskReady({c.number, c.claimed}, 5), c.button == B::Collect) << c.number;
  }
  // The fill is the fraction 2 / 5, so it needs a division in floating point; whole numbers would
  // give 0.
  EXPECT_FLOAT_EQ(DailyTaskRow({2, false}, 5, 1, false).fill, 0.4f);
}

// The roll runs over the summed weights of the allowed heroes. With all four allowed the sum is
// 46, so 0.99 lands at 45.54, past the 45 of heroes 1 and 2, and gives hero 3. A roll of exactly
// 1.0 must still land on the last hero and not run off the end.
TEST(DailyRules, TheWeightedHeroDrawSkipsHeroesItMayNotGive) {
  const std::vector<int> w{0, 40, 5, 1};
  EXPECT_EQ(WeightedHero(w, {true, true, true, true}, 0.0f), 1) << "a zero weight is never drawn";
  EXPECT_EQ(WeightedHero(w, {true, false, true, true}, 0.0f), 2);
  EXPECT_EQ(WeightedHero(w, {true, true, true, true}, 0.99f), 3);
  EXPECT_EQ(WeightedHero(w, {true, true, true, true}, 1.0f), 3);
  EXPECT_EQ(WeightedHero(w, {true, false, false, false}, 0.5f), -1) << "only a zero-weight hero left";
  EXPECT_EQ(WeightedHero(w, {false, false, false, false}, 0.5f), -1);
}
