// The real binary, headless, on one data folder across runs moved in time by
// --clock-offset: the stored profile, the week of reminders, reminders shown
// once at the next start, and a damaged profile kept aside.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/profile/UserUtils.h"
#include "platform/core/DateTime.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "platform/xml/XmlElement.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {

struct GameRun {
  int code = -1;
  std::string output;
};

GameRun Game(const std::string& args) {
  GameRun r;
  std::string cmd = std::string(INKSTRIKE_BINARY) + " --headless --no-daily-gift --skip-tutorial " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct ProfileE2E : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("inkstrike_profile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  GameRun Start(const std::string& offset = "") {
    return Game("--frames 240 --seed 3 --data-dir " + dir.string() +
                (offset.empty() ? "" : " --clock-offset " + offset));
  }
  std::unique_ptr<SqliteSettingsStore> Store() { return SqliteSettingsStore::Open((dir / "settings.db").string()); }
};

TEST_F(ProfileE2E, ProfileAndAWeekOfRemindersAreStoredAndMissedOnesShowOnceLater) {
  const DateTime before = DateTime::FromUnix(std::chrono::system_clock::now());
  GameRun first = Start();
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
  EXPECT_EQ(Count(first.output, "reminder shown"), 0);
  {
    auto store = Store();
    ASSERT_TRUE(store);
    const std::string text = store->GetString(UserUtils::kProfileKey);
    EXPECT_EQ(store->GetString(UserUtils::kChecksumKey), UserUtils::Checksum(text));
    auto root = xml::Parse(text);
    ASSERT_TRUE(root) << text;
    ASSERT_EQ(root->children().size(), 9u);
    const xml::XmlElement* coin = root->Child("freeCoinScheduleElement");
    ASSERT_TRUE(coin && coin->Attribute("time")) << text;
    EXPECT_FALSE(root->Child("freeCoinVideoScheduleElement")->Attribute("time")) << "the video offer is free at once";
    // Six hours from the start, in local time (a day's width of tolerance for the zone).
    const int64_t expiry = std::stoll(*coin->Attribute("time"));
    EXPECT_NEAR(static_cast<double>(expiry - before.ticks) / 36e9, 6.0, 24.0);
    auto pending = nlohmann::json::parse(store->GetString("notifications.pending", "[]"));
    ASSERT_EQ(pending.size(), 7u) << pending.dump();
    for (size_t k = 0; k < 7; ++k) {
      EXPECT_EQ(pending[k]["id"], static_cast<int>(k) + 1);
      EXPECT_EQ(pending[k]["title"], "Inkstrike");
    }
  }

  // Two days and an hour later: the reminders of days 1 and 2 show (once each text).
  GameRun second = Start("2d1h");
  ASSERT_EQ(second.code, 0) << second.output;
  const int shown = Count(second.output, "reminder shown: Inkstrike: ");
  EXPECT_GE(shown, 1) << second.output;
  EXPECT_LE(shown, 2) << second.output;
  EXPECT_NE(second.output.find("game clock starts at"), std::string::npos);

  // An hour after that nothing is due: they were shown, and the week was booked again from the second start.
  GameRun third = Start("2d2h");
  ASSERT_EQ(third.code, 0) << third.output;
  EXPECT_EQ(Count(third.output, "reminder shown"), 0) << third.output;
}

TEST_F(ProfileE2E, AnEditedProfileIsKeptAsideAndTheGameStartsFresh) {
  ASSERT_EQ(Start().code, 0);
  std::string edited;
  {
    auto store = Store();
    ASSERT_TRUE(store);
    edited = store->GetString(UserUtils::kProfileKey);
    edited[edited.find("device=\"") + 8] ^= 1;
    store->SetString(UserUtils::kProfileKey, edited);
    ASSERT_TRUE(store->Save());
  }
  GameRun r = Start();
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("does not match its checksum"), std::string::npos) << r.output;
  const size_t at = r.output.find(UserUtils::kBackupKeyPrefix);
  ASSERT_NE(at, std::string::npos) << r.output;
  const std::string key = r.output.substr(at, r.output.find('"', at) - at);
  auto store = Store();
  EXPECT_EQ(store->GetString(key), edited) << key;
  const std::string now = store->GetString(UserUtils::kProfileKey);
  EXPECT_NE(now, edited);
  EXPECT_EQ(store->GetString(UserUtils::kChecksumKey), UserUtils::Checksum(now));
}

// Through the menus as a player goes: the coin balance's "+" opens the shop on its coins,
// the free video pays 1000 coins through the prize dialog and rests three hours.
TEST_F(ProfileE2E, AFreeCoinVideoPaysStartsItsTimerAndIsFreeAgainFourHoursLater) {
  const std::string collect =
      "1 wait-view MenuView 20\n"
      "+1 tap OnShowCoinPacks\n"
      "+1 wait-view PopupShop 5\n"
      "+30 tap OnFreeCoinVideo\n"
      "+1 wait-view BuyGoldDialog 20\n"
      "+150 tap OnOK\n"
      "+90 tap Back\n"
      "+30 wait-view MenuView 5\n";
  auto play = [&](const std::string& script, const std::string& offset) {
    fs::create_directories(dir);
    const fs::path file = dir / "script.txt";
    { std::ofstream(file) << script; }
    return Game("--seed 4 --data-dir " + dir.string() + " --input-script " + file.string() +
                (offset.empty() ? "" : " --clock-offset " + offset));
  };
  auto gold = [&] { return nlohmann::json::parse(Store()->GetString("SAVE_GAME_DATA", "{}")).value("gold", 0); };
  auto videoExpiry = [&]() -> std::optional<std::string> {
    auto root = xml::Parse(Store()->GetString(UserUtils::kProfileKey));
    if (!root || !root->Child("freeCoinVideoScheduleElement")) return std::nullopt;
    return root->Child("freeCoinVideoScheduleElement")->Attribute("time");
  };

  GameRun first = play(collect, "");
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_EQ(gold(), 1000);
  const auto expiry = videoExpiry();
  ASSERT_TRUE(expiry) << "the timer started";

  // An hour on it still rests: the tap does nothing, and the wait for the prize runs out.
  GameRun resting = play(collect, "1h");
  EXPECT_EQ(resting.code, 1) << resting.output;
  EXPECT_NE(resting.output.find("wait-view BuyGoldDialog: not shown"), std::string::npos) << resting.output;
  EXPECT_EQ(gold(), 1000);
  EXPECT_EQ(videoExpiry(), expiry);

  // Four hours on it is free again and pays again.
  GameRun later = play(collect, "4h");
  ASSERT_EQ(later.code, 0) << later.output;
  EXPECT_EQ(gold(), 2000);
  EXPECT_NE(videoExpiry(), expiry);
}

// The menu's free coins and gems: locked for a new player's first six hours, then both
// paid from the button beside the balances, one prize after the other.
TEST_F(ProfileE2E, TheMenusFreeCoinsAndGemsComeEverySixHours) {
  const std::string collect =
      "1 wait-view MenuView 20\n"
      "+1 tap OnFreeCurrency\n"
      "+1 wait-view BuyGoldDialog 3\n"
      "+150 tap OnOK\n"
      "+1 wait-view BuyGoldDialog 3\n"
      "+150 tap OnOK\n"
      "+30 wait-view MenuView 5\n";
  auto play = [&](const std::string& offset) {
    fs::create_directories(dir);
    const fs::path file = dir / "script.txt";
    { std::ofstream(file) << collect; }
    return Game("--seed 4 --data-dir " + dir.string() + " --input-script " + file.string() +
                (offset.empty() ? "" : " --clock-offset " + offset));
  };
  auto balances = [&] {
    auto save = nlohmann::json::parse(Store()->GetString("SAVE_GAME_DATA", "{}"));
    return std::make_pair(save.value("gold", 0), save.value("diamond", 0));
  };

  GameRun first = play("");
  EXPECT_EQ(first.code, 1) << first.output;
  EXPECT_NE(first.output.find("wait-view BuyGoldDialog: not shown"), std::string::npos) << first.output;
  EXPECT_EQ(balances(), std::make_pair(0, 0));

  GameRun later = play("6h1m");
  ASSERT_EQ(later.code, 0) << later.output;
  const auto paid = balances();
  EXPECT_GT(paid.first, 0);
  EXPECT_GT(paid.second, 0);

  // Straight after, both rest again.
  GameRun again = play("6h2m");
  EXPECT_EQ(again.code, 1) << again.output;
  EXPECT_EQ(balances(), paid);
}

TEST_F(ProfileE2E, ABadClockOffsetIsRefused) {
  GameRun r = Game("--frames 1 --data-dir " + dir.string() + " --clock-offset 4hours");
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("--clock-offset"), std::string::npos) << r.output;
}

}  // namespace
