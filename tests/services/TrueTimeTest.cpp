// The game clock: start from the device clock, advance by real frame time,
// deferred and replaced registrations, and the online-reward seconds.
#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "ClockTestSupport.h"
#include "economy/ScheduledTask.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "services/DateTimeHelper.h"

using namespace ink;
using std::chrono::hours;
using std::chrono::seconds;

namespace {

// A task that records what the clock does with it.
struct Probe : ScheduledTask {
  // Without `after`, the probe has no call to ask for, which is how the tests make a task that the
  // clock should drop.
  explicit Probe(std::string id, std::optional<TimeSpan> after = std::nullopt) : ScheduledTask(std::move(id)), after_(after) {}
  int starts = 0, calls = 0;
  // Counts the start and asks for one call `after_` later than the time it is given. The callback
  // holds a bare `this`, so the probe must live until it has run; the tests keep a shared pointer
  // to it.
  std::optional<NextCall> OnStart(DateTime t) override {
    ++starts;
    if (!after_) return std::nullopt;
    return NextCall{t + *after_, [this] { ++calls; }};
  }
  std::optional<TimeSpan> after_;
};

// Compares addresses rather than ids, so that two tasks with the same id can be told apart.
bool Registered(TrueTime& c, const ScheduledTask* t) {
  for (auto& p : c.tasks)
    if (p.get() == t) return true;
  return false;
}

TEST(TrueTime, StartsFromTheDeviceClockAndAdvancesByRealFrameTime) {
  test::ClockedEngine e;
  // Fixes both the device's time and its zone, two hours ahead, so the values read after the start
  // can be compared exactly.
  DeviceClock::Of(e.engine).Pin(test::kTestStart, hours(2));
  TrueTime& c = e.clock();
  EXPECT_FALSE(c.IsKnown());
  std::string logged;
  log::SetCapture(&logged);
  c.Now();  // read too early: logged, answered with the device's time
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find(TrueTime::kUnknownMessage), std::string::npos);

  c.Start();
  ASSERT_TRUE(c.IsKnown());
  EXPECT_EQ(c.Now(), test::kTestStart);
  EXPECT_EQ(c.timeZone, hours(2));
  e.engine.time().timeScale = 0.3f;  // slow motion does not slow the clock
  e.engine.RunFrames(60);
  e.engine.time().timeScale = 0;  // nor does the pause
  e.engine.RunFrames(60);
  // 60 frames at 0.3 speed and 60 at zero still make two full seconds, since scaled time plays no
  // part.
  EXPECT_EQ(c.Now(), test::kTestStart + seconds(2));
}

TEST(TrueTime, ClockOffsetMovesWhereTheClockStarts) {
  test::ClockedEngine e;
  // Set before the start, because that is when the clock takes its time from the device.
  DeviceClock::Of(e.engine).SetOffset(-std::chrono::days(3));
  e.StartClock();
  EXPECT_EQ(e.clock().Now(), test::kTestStart - std::chrono::days(3));
  EXPECT_EQ(DateTimeHelper::GetTimeNow(), test::kTestStart - std::chrono::days(3));
}

TEST(TrueTime, RegistrationsBeforeTheStartAreDeferredNotLost) {
  test::ClockedEngine e;
  auto a = std::make_shared<Probe>("a", seconds(5));
  e.clock().Schedule(a);
  // The task is held but not started. OnStart needs a time, and there is none until the clock
  // runs.
  EXPECT_EQ(a->starts, 0);
  e.StartClock();
  EXPECT_EQ(a->starts, 1);
  EXPECT_TRUE(Registered(e.clock(), a.get()));
  // Five seconds are 300 frames: at 299 the call is still one frame away, and the next frame makes
  // it.
  e.engine.RunFrames(299);
  EXPECT_EQ(a->calls, 0);
  e.engine.RunFrames(1);
  EXPECT_EQ(a->calls, 1);
}

TEST(TrueTime, SameIdKeepsOnlyTheSecondAndATaskWithoutACallIsDropped) {
  test::ClockedEngine e;
  e.StartClock();
  auto first = std::make_shared<Probe>("x", seconds(1));
  auto second = std::make_shared<Probe>("x", seconds(1));
  auto idle = std::make_shared<Probe>("idle");
  e.clock().Schedule(first);
  // Takes the place of `first`, which has the same id, before any frame has run.
  e.clock().Schedule(second);
  e.clock().Schedule(idle);
  EXPECT_FALSE(Registered(e.clock(), first.get()));
  EXPECT_TRUE(Registered(e.clock(), second.get()));
  EXPECT_TRUE(Registered(e.clock(), idle.get()));
  e.engine.RunFrames(1);  // asks to be dropped
  e.engine.RunFrames(1);  // dropped
  EXPECT_FALSE(Registered(e.clock(), idle.get()));
  // Its call is due after 60 frames and only two have passed, so it must still be there.
  EXPECT_TRUE(Registered(e.clock(), second.get()));
}

TEST(TrueTime, AFailingCallIsLoggedAndTheOthersRun) {
  struct Throws : ScheduledTask {
    Throws() : ScheduledTask("bad") {}
    std::optional<NextCall> OnStart(DateTime t) override {
      // Due at the start time itself, so the exception comes in the first frame that runs calls.
      return NextCall{t, [] { throw std::runtime_error("boom"); }};
    }
  };
  test::ClockedEngine e;
  e.StartClock();
  auto bad = std::make_shared<Throws>();
  // A zero delay makes this due in the same frame as the failing task, so one frame is enough to
  // show that both were handled.
  auto good = std::make_shared<Probe>("good", TimeSpan{0});
  e.clock().Schedule(bad);
  e.clock().Schedule(good);
  std::string logged;
  log::SetCapture(&logged);
  e.engine.RunFrames(1);
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("boom"), std::string::npos);
  EXPECT_EQ(good->calls, 1);
}

TEST(TrueTime, OnlineSecondsCountGameTimeOnly) {
  test::ClockedEngine e;
  e.StartClock();
  TrueTime& c = e.clock();
  e.engine.RunFrames(180);
  EXPECT_EQ(c.time_get_online_reward, 3);
  e.engine.time().timeScale = 0;
  // Ten paused seconds: the counter stays at 3 while the clock reaches 3 + 10 = 13.
  e.engine.RunFrames(600);
  EXPECT_EQ(c.time_get_online_reward, 3);
  EXPECT_EQ(c.Now(), test::kTestStart + seconds(13));
  e.engine.time().timeScale = 1;
  e.engine.RunFrames(60);
  EXPECT_EQ(c.time_get_online_reward, 4);
  c.OnResetTimeGetRewardOnline();
  EXPECT_EQ(c.time_get_online_reward, 0);
  // The reset is also written to the settings at once; -1 would mean that nothing had been stored.
  EXPECT_EQ(Settings(e.engine).GetInt(TrueTime::kOnlineRewardKey, -1), 0);
}

TEST(TrueTime, OnlineSecondsSurviveARestartAndACrash) {
  test::TempDir dir;
  {
    test::ClockedEngine e;
    ASSERT_TRUE(InstallSqliteSettings(e.engine, dir.path()));
    e.StartClock();
    // 25 seconds of play. The periodic store has happened at 10 and 20, so 20 is what the settings
    // hold while the run is still going.
    e.engine.RunFrames(60 * 25);
    // Stored every ten seconds, so a crash now would lose at most the last few.
    EXPECT_EQ(Settings(e.engine).GetInt(TrueTime::kOnlineRewardKey), 20);
  }  // the run ends: all 25 are stored
  test::ClockedEngine e;
  // Opens the same folder before the clock starts, so that the counter resumes from the stored 25
  // and not from zero.
  ASSERT_TRUE(InstallSqliteSettings(e.engine, dir.path()));
  e.StartClock();
  EXPECT_EQ(e.clock().time_get_online_reward, 25);
}

TEST(DateTimeHelper, EndOfTheLocalDay) {
  // Counts up to 23:59:59 and not to midnight, so a full hour before midnight gives 3599 and a
  // whole day gives 86399.
  EXPECT_EQ(DateTimeHelper::TimeEndOfDay(DateTime::FromCivil(2026, 3, 14, 23, 0, 0)), 3599);
  EXPECT_EQ(DateTimeHelper::TimeEndOfDay(DateTime::FromCivil(2026, 3, 14, 0, 0, 0)), 86399);
  // Half a second past the last whole second gives 0, not a negative number.
  EXPECT_EQ(DateTimeHelper::TimeEndOfDay(DateTime::FromCivil(2026, 3, 14, 23, 59, 59) + std::chrono::milliseconds(500)), 0);
}

}  // namespace
