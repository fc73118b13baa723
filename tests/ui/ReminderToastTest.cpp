// Reminder notices in the game: shown one after another across the top of the
// screen, each for its time in real time, from the real template.
#include <gtest/gtest.h>

#include "../services/ClockTestSupport.h"
#include "data/save/DataManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/GameNotificationsManager.h"
#include "ui/ReminderToast.h"

using namespace ink;

namespace {

// One reminder's whole life at 60 frames a second, fade in, hold and fade out, with two frames to
// spare for the truncated fraction. A fade of 0.25 and a hold of 3 would give 210 + 2 frames.
constexpr int kFrames = static_cast<int>((2 * ReminderToast::kFade + ReminderToast::kHold) * 60) + 2;

TEST(ReminderToast, DueRemindersShowOneAfterAnotherAndThenNothing) {
  test::ClockedEngine e;
  e.StartClock();
  DataManager::I()->Init();
  GameNotificationsManager* m = GameNotificationsManager::I();
  ReminderToast* toast = ReminderToast::Install(e.engine);
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(toast->group && toast->txtTitle && toast->txtBody);
  // Runs past the manager's start delay first; with nothing sent, the strip must stay empty.
  e.engine.RunFrames(static_cast<int64_t>(GameNotificationsManager::kStartDelay * 60) + 2);
  EXPECT_FALSE(toast->showing());
  EXPECT_EQ(toast->group->alpha, 0.0f);

  // Both fall due at the same moment, so one has to wait for the other.
  m->SendNotification(9, "Common Chest FREE!", "first", e.clock().Now() + std::chrono::seconds(1));
  m->SendNotification(10, "Free coins is ready!", "second", e.clock().Now() + std::chrono::seconds(1));
  e.engine.time().timeScale = 0;  // a paused fight does not hold them
  // 2.5 seconds: one until both are due, the rest to bring the first to full alpha.
  e.engine.RunFrames(150);
  ASSERT_TRUE(toast->showing());
  EXPECT_EQ(toast->txtTitle->text, "Common Chest FREE!");
  EXPECT_EQ(toast->txtBody->text, "first");
  EXPECT_EQ(toast->group->alpha, 1.0f);
  EXPECT_FALSE(toast->group->blocksRaycasts) << "it never takes a tap meant for the screen below";
  EXPECT_EQ(toast->waiting(), 1u);

  // Starting inside the first one's hold, this many frames end it but cannot also use up the
  // second's time.
  e.engine.RunFrames(kFrames);
  ASSERT_TRUE(toast->showing());
  EXPECT_EQ(toast->txtTitle->text, "Free coins is ready!");
  EXPECT_EQ(toast->txtBody->text, "second");
  e.engine.RunFrames(kFrames);
  EXPECT_FALSE(toast->showing());
  EXPECT_EQ(toast->group->alpha, 0.0f);
}

}  // namespace
