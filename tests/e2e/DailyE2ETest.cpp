// The real binary, headless, on one data folder across game days moved by
// --clock-offset: the first day's gift claimed by itself, a login task paid
// once, an online prize after three minutes of play, a new day 24 hours
// after the last reset with its counters reset, and the calendar starting
// again after its last day.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/save/DataManager.h"
#include "platform/RunBinary.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "services/GameNotificationsManager.h"
#include "services/TrueTime.h"

using nlohmann::json;

namespace {

constexpr int kLoginTask = 11, kOnlineTask = 6, kAllTask = 12;

// Closes the prize dialog that the gift opens by itself, then the gift.
const char* kCloseGift =
    "1 wait-view MenuView 20\n"
    "+1 wait-view BuyGoldDialog 5\n"
    "+150 tap OnOK\n"
    "+30 wait-view PopupDailyGift 5\n"
    "+10 tap Back\n"
    "+30 wait-view MenuView 5\n";

struct DailyE2E : ::testing::Test {
  ink::test::TempDir dir;
  std::string data() const { return dir / "data"; }

  ink::test::RunResult Play(const std::string& script, const std::string& offset) {
    dir.Write("script.txt", script);
    return ink::test::Inkstrike("--headless --seed 7 --skip-tutorial --data-dir '" + data() + "' --input-script '" +
                                (dir / "script.txt") + "' --dump-ui '" + (dir / "ui.jsonl") + "'" +
                                (offset.empty() ? "" : " --clock-offset " + offset));
  }
  std::unique_ptr<ink::SqliteSettingsStore> Store() { return ink::SqliteSettingsStore::Open(dir / "data/settings.db"); }
  json Save() { return json::parse(Store()->GetString(ink::DataManager::kSaveKey, "{}"), nullptr, false); }
  static json Task(const json& save, int type) {
    const std::string k = std::to_string(type);
    return save["dailyTask"].contains(k) ? save["dailyTask"][k] : json{{"number", 0}, {"isClaimed", false}};
  }
  bool GiftShown() {
    std::ifstream in(dir / "ui.jsonl");
    for (std::string line; std::getline(in, line);)
      if (line.find("\"PopupDailyGift\"") != std::string::npos) return true;
    return false;
  }
};

TEST_F(DailyE2E, AcrossDaysTheGiftTasksAndOnlinePrizesFollowTheGameDay) {
  // Day 0: the gift (500 coins) is claimed by itself; the login task pays 200 coins
  // once; three minutes of play open the first online prize (300 coins).
  const std::string day0 = std::string(kCloseGift) +
                           "+10 tap OnDailyMission\n"
                           "+40 tap ClaimTaskLOGIN\n"
                           "+120 tap CloseDailyTasks\n"
                           "+10800 tap OnNoelGift\n"
                           "+30 wait-view NoelGiftDialog 5\n"
                           "+10 tap OnCollect 0\n"
                           "+10 wait-view BuyGoldDialog 5\n"
                           "+150 tap OnOK\n"
                           "+30 tap Back\n"
                           "+120 wait-view MenuView 5\n";
  auto first = Play(day0, "");
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("daily gift: day 0 claimed (calendar day 1)"), std::string::npos) << first.output;
  json save = Save();
  EXPECT_EQ(save["playedDay"], 0);
  EXPECT_EQ(save["gold"], 500 + 200 + 300);
  EXPECT_EQ(save["get_online_reward_counter"], 0);
  EXPECT_EQ(Task(save, kLoginTask)["isClaimed"], true);
  EXPECT_EQ(Task(save, kAllTask)["number"], 1);
  EXPECT_EQ(Task(save, kOnlineTask)["number"], 1);
  EXPECT_LT(Store()->GetInt(ink::TrueTime::kOnlineRewardKey, -1), 180) << "the seconds start again after a prize";

  // 23 hours on it is still day 0: the gift stays shut and the login task stays paid.
  auto later = Play("1 wait-view MenuView 20\n+60 wait-view MenuView 1\n", "23h");
  ASSERT_EQ(later.code, 0) << later.output;
  EXPECT_FALSE(GiftShown());
  save = Save();
  EXPECT_EQ(save["playedDay"], 0);
  EXPECT_EQ(save["gold"], 1000);
  EXPECT_EQ(Task(save, kLoginTask)["isClaimed"], true);

  // 24 hours after the first start a new day begins: counters reset and day 1's gift (10 gems)
  // is claimed by itself.
  auto next = Play(std::string(kCloseGift) + "+240 wait-view MenuView 5\n", "24h1m");
  ASSERT_EQ(next.code, 0) << next.output;
  EXPECT_EQ(next.output.find("[error]"), std::string::npos) << next.output;
  EXPECT_NE(next.output.find("daily gift: day 1 claimed (calendar day 2)"), std::string::npos) << next.output;
  save = Save();
  EXPECT_EQ(save["playedDay"], 1);
  EXPECT_EQ(save["diamond"], 10);
  EXPECT_EQ(save["get_online_reward_counter"], -1);
  EXPECT_EQ(save["totalAdsWatched"], 0);
  EXPECT_EQ(Task(save, kLoginTask)["isClaimed"], false);
  EXPECT_EQ(Task(save, kLoginTask)["number"], 1) << "counted once by this day's menu";
  EXPECT_EQ(Task(save, kOnlineTask)["number"], 0);

  // Day 1's come-back reminders carry the special text. They are booked a few real seconds
  // after the start, so this run idles on the menu long enough for that.
  auto idle =
      ink::test::Inkstrike("--headless --seed 7 --data-dir '" + data() + "' --frames 250000 --clock-offset 24h2m");
  ASSERT_EQ(idle.code, 0) << idle.output;
  EXPECT_NE(idle.output.find(ink::GameNotificationsManager::kSpecialMessage), std::string::npos) << idle.output;
  EXPECT_EQ(Save()["playedDay"], 1) << "the same game day";
}

TEST_F(DailyE2E, PastTheLastCalendarDayTheGiftStartsAgainFromItsFirstDay) {
  ASSERT_EQ(Play(kCloseGift, "").code, 0);
  {
    // The calendar's last day (28 days) was yesterday's.
    auto store = Store();
    json save = json::parse(store->GetString(ink::DataManager::kSaveKey));
    save["playedDay"] = 27;
    store->SetString(ink::DataManager::kSaveKey, save.dump());
    ASSERT_TRUE(store->Save());
  }
  const int gold = Save()["gold"];
  auto run = Play(kCloseGift, "24h1m");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("daily gift: day 28 claimed (calendar day 1)"), std::string::npos) << run.output;
  EXPECT_EQ(Save()["playedDay"], 28);
  EXPECT_EQ(Save()["gold"], gold + 500);

  auto after = Play(kCloseGift, "48h2m");
  ASSERT_EQ(after.code, 0) << after.output;
  EXPECT_NE(after.output.find("daily gift: day 29 claimed (calendar day 2)"), std::string::npos) << after.output;
}

}  // namespace
