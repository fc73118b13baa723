// Reminders: the week booked at every start, the texts, the switch, bookings
// replaced by id, and reminders shown in the game when due or missed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../platform/TempDir.h"
#include "ClockTestSupport.h"
#include "data/save/DataManager.h"
#include "platform/core/Log.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "services/GameNotificationsManager.h"

using namespace ink;
using std::chrono::days;
using std::chrono::hours;

namespace {

// The come-back texts are drawn at random, so the tests check membership in this set rather than
// one expected body. The match is exact, down to the trailing space of the fifth entry.
const std::set<std::string> kTexts = {
    "Change heros to join the battle!",
    "Feeling lucky? COME BACK and SPIN",
    "There are so many levels to beat ! Come and play Inkstrike!",
    "It's time to play Inkstrike!",
    "Hey! You are missing out lots of new stuff on Inkstrike. Come and play now! ",
    "We need you today. Let's get back and destroy new enemies !!!",
    "We haven't heard you for a while.Comeback and fight now? We miss you.",
};

// Starts the clock, then the save data, then takes the manager, whose in-game notices are
// collected as "title: body" instead of being drawn. Set-up stops short of the manager's delayed
// start, so a test can act before it or call RunStartUp to pass it.
struct Reminders : ::testing::Test {
  test::ClockedEngine e;
  std::vector<std::string> notices;
  GameNotificationsManager* m = nullptr;
  void SetUp() override {
    e.StartClock();
    DataManager::I()->Init();
    m = GameNotificationsManager::I();
    m->showNotice = [this](const std::string& t, const std::string& b) { notices.push_back(t + ": " + b); };
  }
  LocalNotifications& service() { return e.engine.Service<LocalNotifications>(); }
  // Turns the delay from seconds into frames at 60 a second and adds two spare: 3 seconds give 182
  // frames.
  void RunStartUp() { e.engine.RunFrames(static_cast<int64_t>(GameNotificationsManager::kStartDelay * 60) + 2); }
};

TEST_F(Reminders, AWeekIsBookedThreeSecondsAfterTheStart) {
  // Days 1 and 4 have a fixed message. Any other day draws from the texts.
  DataManager::I()->saveData.playedDay = 2;
  // 170 frames are about 2.8 seconds, just short of the delay, so nothing may be booked yet.
  e.engine.RunFrames(170);
  EXPECT_FALSE(m->Initialized);
  EXPECT_TRUE(service().Pending().empty());
  RunStartUp();
  ASSERT_TRUE(m->Initialized);
  ASSERT_EQ(service().channels().size(), 3u);
  EXPECT_EQ(service().channels()[0].id, "game_channel0");
  EXPECT_EQ(service().channels()[1].id, "news_channel2");
  EXPECT_EQ(service().channels()[2].name, "Reminder Channel");
  auto pending = service().Pending();
  ASSERT_EQ(pending.size(), 7u);
  for (int k = 1; k <= 7; ++k) {
    // Relies on the bookings coming back in id order: index 0 holds id 1, due one day on, and
    // index 6 holds id 7.
    const auto& n = pending[static_cast<size_t>(k - 1)];
    EXPECT_EQ(n.id, k);
    EXPECT_EQ(n.title, "Inkstrike");
    EXPECT_EQ(kTexts.count(n.body), 1u) << n.body;
    // Booked from the device's local time at that moment: k days later exactly.
    EXPECT_EQ(n.deliveryTime, test::kTestStart + days(k));
    EXPECT_TRUE(n.reschedule);
    EXPECT_EQ(n.channelId, "game_channel0");
  }
}

TEST_F(Reminders, TextsAreDrawnIndependentlyExceptOnTheSpecialDays) {
  for (int day : {1, 4}) {
    DataManager::I()->saveData.playedDay = day;
    std::string logged;
    // The log writes into a local string, so the capture has to be taken off again before that
    // string goes out of scope.
    log::SetCapture(&logged);
    // Seven calls in a row, since a single match could also come from a lucky draw.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m->GetMessageNotification(), GameNotificationsManager::kSpecialMessage);
    log::SetCapture(nullptr);
    EXPECT_NE(logged.find(std::string("msg") + GameNotificationsManager::kSpecialMessage), std::string::npos);
  }
  DataManager::I()->saveData.playedDay = 2;
  std::set<std::string> seen;
  // With an even draw over seven texts, the chance that 200 draws miss a given one is (6/7)^200,
  // about 4 in 10^14, so the check on the full set below does not fail by chance.
  for (int i = 0; i < 200; ++i) {
    std::string t = m->GetMessageNotification();
    EXPECT_EQ(kTexts.count(t), 1u) << t;
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), kTexts.size()) << "every text is drawn";
}

TEST_F(Reminders, ABookingReplacesTheOneWithTheSameId) {
  // The start-up delay has not passed here. Bookings are accepted all the same, and the week's
  // seven are not among them, which is why exactly two remain.
  m->SendNotification(9, "a", "first", test::kTestStart + hours(1));
  m->SendNotification(9, "a", "second", test::kTestStart + hours(2));
  m->SendNotification(10, "b", "other", test::kTestStart + hours(3), 4, false, "reminder_channel1");
  auto p = service().Pending();
  ASSERT_EQ(p.size(), 2u);
  // Sorted so that the checks by index do not depend on the order the service returns.
  std::sort(p.begin(), p.end(), [](auto& a, auto& b) { return a.id < b.id; });
  EXPECT_EQ(p[0].body, "second");
  EXPECT_EQ(p[0].deliveryTime, test::kTestStart + hours(2));
  EXPECT_FALSE(p[0].badgeNumber);
  EXPECT_EQ(p[1].body, "other");
  EXPECT_EQ(p[1].badgeNumber, 4);
  EXPECT_FALSE(p[1].reschedule);
  EXPECT_EQ(p[1].channelId, "reminder_channel1");
}

TEST_F(Reminders, SwitchingOffCancelsAllAndStopsNewBookings) {
  RunStartUp();
  ASSERT_EQ(service().Pending().size(), 7u);
  m->SetEnableNotification(false);
  // The -1 default tells a stored 0 from a key that was never written.
  EXPECT_EQ(Settings(e.engine).GetInt(GameNotificationsManager::kEnableKey, -1), 0);
  EXPECT_TRUE(service().Pending().empty());
  // While the switch is off, a single booking and the whole week are both refused.
  m->SendNotification(10, "Free coins is ready!", "x", test::kTestStart + hours(6));
  m->BookComeBackReminders();
  EXPECT_TRUE(service().Pending().empty());
  m->SetEnableNotification(true);
  EXPECT_TRUE(m->IsEnableNotification());
}

TEST_F(Reminders, SwitchingOffBeforeTheServiceIsReadyCancelsWhenItIs) {
  m->SendNotification(10, "Free coins is ready!", "x", test::kTestStart + hours(6));
  std::string logged;
  log::SetCapture(&logged);
  // The service is not ready, so the cancel cannot be carried out: it is logged and the booking
  // stays pending. The switch itself is remembered, and start-up acts on it by clearing what is
  // there.
  m->SetEnableNotification(false);
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("Must call Initialize() first."), std::string::npos);
  EXPECT_EQ(service().Pending().size(), 1u);
  RunStartUp();
  EXPECT_TRUE(service().Pending().empty()) << "nothing booked survives, and the week is not booked";
}

TEST_F(Reminders, ADueReminderShowsInTheGameOnce) {
  RunStartUp();
  // Id 9 lies outside the week's 1 to 7, so it replaces none of them. Due in 2 seconds, it must be
  // absent after 60 frames, present after 180 and not repeated by 360. The week's seven are then
  // all that is pending.
  m->SendNotification(9, "Common Chest FREE!", "come", e.clock().Now() + std::chrono::seconds(2));
  e.engine.RunFrames(60);
  EXPECT_TRUE(notices.empty());
  e.engine.RunFrames(120);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "Common Chest FREE!: come");
  e.engine.RunFrames(180);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(service().Pending().size(), 7u);
}

TEST(RemindersAcrossRuns, ThoseDueWhileClosedShowOnceAtTheNextStart) {
  test::TempDir dir;
  // Plays one launch of the game on the shared settings folder, with the device clock moved on by
  // `later`. The store is installed before the clock and the save data start, so both see what the
  // previous run left. 200 frames pass the three-second delay. The engine is returned so that the
  // caller's scope decides when the run ends, and `notices` must outlive it.
  auto run = [&](TimeSpan later, std::vector<std::string>& notices) {
    auto e = std::make_unique<test::ClockedEngine>(test::kTestStart + later);
    EXPECT_TRUE(InstallSqliteSettings(e->engine, dir.path()));
    e->StartClock();
    DataManager::I()->Init();
    GameNotificationsManager* m = GameNotificationsManager::I();
    m->showNotice = [&notices](const std::string& t, const std::string& b) { notices.push_back(t + ": " + b); };
    e->engine.RunFrames(200);
    return e;
  };
  std::vector<std::string> first, second, third;
  {
    auto e = run(TimeSpan{0}, first);
    e->engine.RunFrames(1);
    e->user()._CommonChestSchedule->OnResetTimer();  // reminder 9 in 3 hours
  }
  EXPECT_TRUE(first.empty());
  { auto e = run(days(2) + hours(1), second); }
  // Days 1 and 2 of the week and the chest fell due; the two come-back texts may be the same one.
  ASSERT_GE(second.size(), 2u);
  ASSERT_LE(second.size(), 3u);
  // Oldest first: the chest fell due after about 3 hours, day 1 after 24 and day 2 after 48. This
  // run starts at 49 hours, so day 3, at 72, is still ahead.
  EXPECT_EQ(second[0], "Common Chest FREE!: Brave hero, you've got 1 hour to collect Comoon Chest FREE. Come on!");
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  for (size_t i = 1; i < second.size(); ++i) EXPECT_EQ(second[i].rfind("Inkstrike: ", 0), 0u) << second[i];
  { auto e = run(days(2) + hours(2), third); }
  // The third start is at 50 hours, while the week booked by the second run first falls due at
  // about 73.
  EXPECT_TRUE(third.empty()) << "each was shown once, and the week was booked again from the second start";
}

}  // namespace
