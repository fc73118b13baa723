// The reward timers on the game clock: first registration, restart, expiry
// while running and across a restart, the countdown texts and the reminders.
#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "../services/ClockTestSupport.h"
#include "data/profile/UserUtils.h"
#include "platform/core/Log.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "services/GameNotificationsManager.h"

using namespace ink;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

struct Schedules : ::testing::Test {
  test::ClockedEngine e;
  // The clock runs before a test first asks for the profile, so the new profile's timers are
  // registered at kTestStart and their expiries can be compared exactly.
  void SetUp() override { e.StartClock(); }
  CurrentUser& user() { return e.user(); }
  // The list is read afresh on every call, so a test sees bookings and deletions made since the
  // last one.
  std::vector<LocalNotification> Booked() { return e.engine.Service<LocalNotifications>().Pending(); }
};

// An unset expiry means that a reward is ready. A new profile therefore has to be given expiries
// for the free coins, the free gems and the day, while the chests and videos are left without one.
TEST_F(Schedules, NewProfileLocksTheFreeCurrencyAndStartsTheDayButOffersTheRest) {
  CurrentUser& u = user();
  // The timers are of different classes, so they are gathered as pointers to their common base.
  for (RewardSchedule* t : std::vector<RewardSchedule*>{u._freeCoinSchedule.get(), u._freeGemSchedule.get()}) {
    EXPECT_TRUE(t->IsCounDown()) << t->uniqueID;
    EXPECT_EQ(*t->ExpiredTime, test::kTestStart + hours(6)) << t->uniqueID;
  }
  EXPECT_TRUE(u._OnedaySchedule->IsCountDown());
  EXPECT_EQ(*u._OnedaySchedule->ExpiredTime, test::kTestStart + days(1));
  EXPECT_TRUE(u.onlineRewardSchedule->IsCounDown());
  for (RewardSchedule* t : std::vector<RewardSchedule*>{u._CommonChestSchedule.get(), u._EpicChestSchedule.get(),
                                                      u._freeCoinVideoSchedule.get(), u._freeGemVideoSchedule.get(),
                                                      u._FreeSpinVideoSchedule.get()}) {
    EXPECT_FALSE(t->IsCounDown()) << t->uniqueID;
    EXPECT_FALSE(t->ExpiredTime) << t->uniqueID;
  }
  // Registering saved the profile with those expiries.
  auto stored = UserUtils::ReadProfileFromDevice(e.engine);
  // The profile is read back from the device and not from memory, so this fails if registration
  // sets the expiries without saving them.
  EXPECT_EQ(*stored->_freeCoinSchedule->ExpiredTime, test::kTestStart + hours(6));
  // The one registered task per timer: nine at once, then only those waiting for an expiry.
  EXPECT_EQ(e.clock().tasks.size(), 9u);
  e.Pass(seconds(1));
  e.Pass(seconds(1));
  std::vector<std::string> watched;
  // The ids are collected, and not just counted, to show which timers the clock still holds after
  // two ticks. Tests that need one watched again must schedule it themselves.
  for (auto& t : e.clock().tasks) watched.push_back(t->uniqueID);
  EXPECT_TRUE(watched.empty()) << "timers without a call are dropped; restarts are read through IsCounDown";
}

// The chest's countdown and its reminder have separate lengths: the chest is free after one hour,
// but the reminder is dated three hours on.
TEST_F(Schedules, RestartCountsDownToTheInstantInclusiveAndBooksOnce) {
  auto& chest = *user()._CommonChestSchedule;
  chest.OnResetTimer();
  EXPECT_EQ(*chest.ExpiredTime, test::kTestStart + hours(1));
  ASSERT_EQ(Booked().size(), 1u);
  EXPECT_EQ(Booked()[0].id, 9);
  EXPECT_EQ(Booked()[0].title, "Common Chest FREE!");
  EXPECT_EQ(Booked()[0].deliveryTime, test::kTestStart + hours(3));

  // A second restart while counting down changes nothing and books nothing.
  e.MoveDevice(minutes(30));
  e.Pass(minutes(30));
  // Removing the stored reminders makes a second booking visible; otherwise the first one would
  // still be there and hide it.
  Settings(e.engine).DeleteKey(LocalNotifications::kStoreKey);
  chest.OnResetTimer();
  EXPECT_EQ(*chest.ExpiredTime, test::kTestStart + hours(1));
  EXPECT_TRUE(Booked().empty());

  e.Pass(minutes(30));  // 11:00 exactly
  EXPECT_TRUE(chest.IsCounDown());
  // The countdown includes its last instant, so at the expiry itself it still runs, and a single
  // TimeSpan unit more ends it.
  e.Pass(TimeSpan(1));
  EXPECT_FALSE(chest.IsCounDown());
}

TEST_F(Schedules, EachTimerBooksItsOwnReminder) {
  struct Case {
    RewardSchedule* timer;
    int id;
    TimeSpan offset;
    const char* title;
  };
  CurrentUser& u = user();
  // A restart is ignored while a timer is counting down, so without this wait the free coins and
  // gems would book nothing below.
  e.Pass(hours(7));  // the free coin and gem countdowns of the new profile are over
  const Case cases[] = {
      {u._CommonChestSchedule.get(), 9, hours(3), "Common Chest FREE!"},
      {u._EpicChestSchedule.get(), 8, days(3), "Epic Chest FREE!"},
      {u._freeCoinSchedule.get(), 10, hours(6), "Free coins is ready!"},
      {u._freeGemSchedule.get(), 11, hours(6), "Free gems is ready!"},
  };
  for (const auto& c : cases) {
    // The store is emptied for each timer, so the single reminder found afterwards can only be its
    // own.
    Settings(e.engine).DeleteKey(LocalNotifications::kStoreKey);
    c.timer->OnResetTimer();
    auto b = Booked();
    ASSERT_EQ(b.size(), 1u) << c.timer->uniqueID;
    EXPECT_EQ(b[0].id, c.id);
    EXPECT_EQ(b[0].title, c.title);
    // The game clock is seven hours on by now, yet the delivery times still count from kTestStart,
    // which shows that reminders are dated by the device clock.
    EXPECT_EQ(b[0].deliveryTime, test::kTestStart + c.offset);  // the device clock did not move
    EXPECT_EQ(b[0].channelId, "game_channel0");
    EXPECT_EQ(b[0].smallIcon, "notify_icon_small");
    EXPECT_EQ(b[0].largeIcon, "notify_large_icon");
    EXPECT_FALSE(b[0].badgeNumber);
  }
  Settings(e.engine).DeleteKey(LocalNotifications::kStoreKey);
  // The three video timers restart without booking a reminder.
  for (RewardSchedule* t : std::vector<RewardSchedule*>{u._freeCoinVideoSchedule.get(), u._freeGemVideoSchedule.get(),
                                                      u._FreeSpinVideoSchedule.get()})
    t->OnResetTimer();
  EXPECT_TRUE(Booked().empty());
}

// The switch holds back the reminder alone; the chest's countdown must start just the same.
TEST_F(Schedules, NoReminderIsBookedWhileRemindersAreOff) {
  Settings(e.engine).SetInt(GameNotificationsManager::kEnableKey, 0);
  user()._EpicChestSchedule->OnResetTimer();
  EXPECT_TRUE(user()._EpicChestSchedule->IsCounDown());
  EXPECT_TRUE(Booked().empty());
}

TEST_F(Schedules, CountdownTexts) {
  CurrentUser& u = user();
  struct Case {
    const RewardSchedule* timer;
    TimeSpan left;
    const char* text;
  };
  // Writing the expiry directly gives any time left, even a negative one, which a restart could
  // not. The clock stands still between this and the reading, so the texts are exact.
  auto set = [&](RewardSchedule& t, TimeSpan left) { t.ExpiredTime = e.clock().Now() + left; };
  const TimeSpan t2h45m10s = hours(2) + minutes(45) + seconds(10);
  // The timers differ in format and in what they do past zero. With one day and three hours left,
  // the free gems show 27:00:00, while the epic chest breaks its time into days, hours and
  // minutes.
  const Case cases[] = {
      {u._EpicChestSchedule.get(), days(1) + hours(2) + minutes(5), "1D 02H 05M"},
      {u._freeCoinVideoSchedule.get(), t2h45m10s, "02:45:10"},
      {u._CommonChestSchedule.get(), t2h45m10s, "02:45:10"},
      {u._freeGemSchedule.get(), days(1) + hours(3), "27:00:00"},  // days count as 24 hours
      {u._FreeSpinVideoSchedule.get(), seconds(42), "00:00:42"},
      {u._freeCoinVideoSchedule.get(), -minutes(1), "Timeup"},
      {u._EpicChestSchedule.get(), -minutes(1), "Timeup"},
      {u._CommonChestSchedule.get(), -(minutes(5) + seconds(30)), "00:-05:-30"},  // keeps counting past zero
      {u._OnedaySchedule.get(), hours(23) + minutes(4) + seconds(5), "23H 04M 05S"},
  };
  for (const auto& c : cases) {
    set(*const_cast<RewardSchedule*>(c.timer), c.left);
    EXPECT_EQ(c.timer->GetTimer(), c.text) << c.timer->uniqueID;
  }
  set(*u._OnedaySchedule, hours(7) + minutes(8) + seconds(9));
  // The short form drops the seconds and does not round, so 07:08:09 becomes 07:08.
  EXPECT_EQ(u._OnedaySchedule->GetTimerMinutesAndHour(), "07:08");
  EXPECT_EQ(u._OnedaySchedule->GetTimerMinutesAndHourAndSecond(), "07:08:09");
  // With no expiry at all the text is three dots, as distinct from "Timeup" for an expiry that has
  // passed.
  u._freeCoinVideoSchedule->ExpiredTime.reset();
  EXPECT_EQ(u._freeCoinVideoSchedule->GetTimer(), "...");
}

// The shared fixture is not used because it starts the clock too early. Until the time is known,
// the nine timers wait as callbacks in onGetTime; starting the clock turns them into tasks, and
// the new profile's six hours begin there.
TEST(SchedulesBeforeTheClock, ReportNothingAndWaitForIt) {
  test::ClockedEngine e;
  CurrentUser& u = e.user();  // loaded before the clock has started
  EXPECT_FALSE(u._freeCoinSchedule->IsCounDown());
  EXPECT_EQ(u._freeCoinSchedule->GetTimer(), "...");
  EXPECT_EQ(u._OnedaySchedule->GetTimer(), "...");
  EXPECT_TRUE(e.clock().tasks.empty());
  EXPECT_EQ(e.clock().onGetTime.size(), 9u);
  e.StartClock();
  EXPECT_EQ(e.clock().tasks.size(), 9u);
  EXPECT_TRUE(u._freeCoinSchedule->IsCounDown());
  EXPECT_EQ(u._freeCoinSchedule->GetTimer(), "06:00:00");
}

TEST_F(Schedules, ExpiryWhileRunningFreesAVideoTimer) {
  auto& video = *user()._freeCoinVideoSchedule;
  video.OnResetTimer();
  // Registered again (as the profile is at every start), the clock watches it to its expiry.
  e.clock().Schedule(user()._freeCoinVideoSchedule);
  // One minute of the three hours is left, so the next two minutes carry the timer past its end
  // within the same run.
  e.Pass(hours(2) + minutes(59));
  EXPECT_TRUE(video.IsCounDown());
  EXPECT_EQ(video.GetTimer(), "00:01:00");
  e.Pass(minutes(2));
  EXPECT_FALSE(video.IsCounDown());
  EXPECT_FALSE(video.ExpiredTime) << "the expiry check clears it";
  EXPECT_EQ(video.GetTimer(), "...");
  // One more tick passes before the task list is read, so the finished timer has had its chance to
  // be dropped.
  e.Pass(seconds(1));
  for (auto& t : e.clock().tasks) EXPECT_NE(t->uniqueID, "FreeCoinVideoSchedule");
}

// Two runs of the game on one store; the second starts later on the device clock.
struct AcrossRestart : ::testing::Test {
  // The directory belongs to the fixture and so outlives the engines of both runs, which are
  // locals of the test body.
  test::TempDir dir;
  // The span shifts the device clock at which a run begins. The settings store is installed before
  // the clock starts and the profile is loaded, so that the profile comes from the shared
  // directory.
  std::unique_ptr<test::ClockedEngine> Run(TimeSpan later) {
    auto e = std::make_unique<test::ClockedEngine>(test::kTestStart + later);
    EXPECT_TRUE(InstallSqliteSettings(e->engine, dir.path()));
    e->StartClock();
    // Asking for the profile here loads it and registers its timers, so whatever loading does has
    // happened by the time Run returns.
    e->user();
    return e;
  }
};

// The inner block destroys the first engine before the second opens the same store, as closing the
// game would.
TEST_F(AcrossRestart, TimersExpireWhileTheGameIsClosed) {
  {
    auto first = Run(TimeSpan{0});
    first->user()._CommonChestSchedule->OnResetTimer();
    first->user()._freeGemVideoSchedule->OnResetTimer();
  }
  // After 90 minutes the chest's one hour is over, while the three hours of the gem video have
  // 01:30:00 left.
  auto second = Run(minutes(90));
  CurrentUser& u = second->user();
  EXPECT_FALSE(u._CommonChestSchedule->IsCounDown());
  EXPECT_TRUE(u._freeGemVideoSchedule->IsCounDown());
  EXPECT_EQ(u._freeGemVideoSchedule->GetTimer(), "01:30:00");
  second->Pass(seconds(1));  // the first tick runs the passed chest's expiry check
  EXPECT_FALSE(u._CommonChestSchedule->ExpiredTime);
  EXPECT_TRUE(u._freeGemVideoSchedule->ExpiredTime);
}

// Clearing a passed expiry leaves the day looking like a timer that never ran. If the third run
// took it for a new one, it would start another countdown and the player would miss the new day;
// the free coins would be locked again in the same way.
TEST_F(AcrossRestart, AnExpiredDayIsNotMistakenForANewTimer) {
  { auto first = Run(TimeSpan{0}); }
  {
    auto second = Run(hours(25));
    second->Pass(seconds(1));  // the day's expiry passes while this run goes on
    EXPECT_FALSE(second->user()._OnedaySchedule->IsCountDown());
    second->user()._CommonChestSchedule->OnResetTimer();  // any save writes the whole profile
  }
  auto third = Run(hours(26));
  EXPECT_FALSE(third->user()._OnedaySchedule->IsCountDown()) << "the new day is still due";
  EXPECT_FALSE(third->user()._freeCoinSchedule->IsCounDown()) << "the free coins are still there to collect";
}

TEST_F(AcrossRestart, AWaitLongerThanTheTimerIsClampedOnLoad) {
  {
    auto first = Run(TimeSpan{0});
    first->user()._freeCoinVideoSchedule->OnResetTimer();
  }
  // The device clock went back five hours: three hours of timer would read as eight.
  std::string logged;
  // The log is captured around the second run alone, because the correction and its message happen
  // while the profile loads.
  log::SetCapture(&logged);
  auto second = Run(-hours(5));
  log::SetCapture(nullptr);
  auto& video = *second->user()._freeCoinVideoSchedule;
  // The stored expiry was kTestStart plus three hours. The corrected one is the new start plus the
  // timer's full length, which comes to two hours before kTestStart.
  EXPECT_EQ(*video.ExpiredTime, test::kTestStart - hours(5) + hours(3));
  EXPECT_EQ(video.GetTimer(), "03:00:00");
  EXPECT_NE(logged.find("FreeCoinVideoSchedule"), std::string::npos) << logged;
  // The corrected expiry must also be written back, or the next start would read the overlong wait
  // again.
  auto stored = UserUtils::ReadProfileFromDevice(second->engine);
  EXPECT_EQ(*stored->_freeCoinVideoSchedule->ExpiredTime, *video.ExpiredTime);
}

}  // namespace
