// The real game is killed without warning at points spread over its start,
// its menus, its fight and its end: what the player had and what the game
// acknowledged storing is there on the next start, and a damaged store being
// moved aside is never lost half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "../platform/RunBinary.h"
#include "../platform/TempDir.h"
#include "data/save/DataManager.h"
#include "platform/sqlite/SqliteSettingsStore.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {
// Starts a headless autoplay fight in dataDir and kills it after delayUs; false when it ended first.
bool RunAndKill(const std::string& dataDir, int delayUs, int seed) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    std::string s = std::to_string(seed);
    execl(INKSTRIKE_BINARY, INKSTRIKE_BINARY, "--headless", "--autoplay", "--fight", "2", "3", "1", "--seed", s.c_str(),
          "--data-dir", dataDir.c_str(), "--log-level", "error", static_cast<char*>(nullptr));
    _exit(127);
  }
  usleep(static_cast<useconds_t>(delayUs));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}

void WriteProgress(const std::string& file) {
  auto s = SqliteSettingsStore::Open(file);
  ASSERT_NE(s, nullptr);
  s->SetString("SAVE_GAME_DATA", R"({"gold": 1234, "diamond": 56, "playedDay": 3})");
  s->SetInt("hero_4", 17);
  s->SetInt("campaign.star.level.3.dif.0.map1.st2", 1);
  s->SetInt("SoundOn", 0);
  s->SetInt("player.current", 6);
  ASSERT_TRUE(s->Save());
}

void ExpectProgress(const std::string& file, const std::string& when) {
  auto s = SqliteSettingsStore::Open(file);
  ASSERT_NE(s, nullptr) << when;
  EXPECT_TRUE(s->movedAsideTo().empty()) << when;
  EXPECT_EQ(s->GetString("SAVE_GAME_DATA"), R"({"gold": 1234, "diamond": 56, "playedDay": 3})") << when;
  EXPECT_EQ(s->GetInt("hero_4"), 17) << when;
  EXPECT_EQ(s->GetInt("campaign.star.level.3.dif.0.map1.st2"), 1) << when;
  EXPECT_EQ(s->GetInt("SoundOn", 1), 0) << when;
  EXPECT_EQ(s->GetInt("player.current"), 6) << "the fight's own hero choice stayed behind " << when;
}
}  // namespace

TEST(GameKill, ProgressSurvivesKillsDuringStartFightAndEnd) {
  test::TempDir dir;
  WriteProgress(dir / "settings.db");
  int killed = 0;
  for (int delayUs : {0, 1500, 6000, 20000, 60000, 150000, 400000}) {
    killed += RunAndKill(dir.path(), delayUs, delayUs % 97);
    ExpectProgress(dir / "settings.db", "after a kill at " + std::to_string(delayUs) + " us");
  }
  EXPECT_GT(killed, 3) << "most runs must be killed, not end on their own";
  // And a whole run after the kills ends normally with everything still there.
  std::string cmd = std::string(INKSTRIKE_BINARY) + " --headless --autoplay --fight 2 3 1 --seed 3 --data-dir '" +
                    dir.path() + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  ExpectProgress(dir / "settings.db", "after a whole run");
}

TEST(GameKill, ADamagedStoreIsNeverLostWhileBeingMovedAside) {
  const std::string damaged = "a damaged settings file the player may still want\n";
  for (int delayUs : {0, 1000, 3000, 8000, 20000}) {
    test::TempDir dir;
    dir.Write("settings.db", damaged);
    RunAndKill(dir.path(), delayUs, 1);
    int copies = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
      std::ifstream in(e.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      copies += text == damaged;
    }
    EXPECT_EQ(copies, 1) << "kill at " << delayUs << " us";
  }
}

namespace {
// The menus' switches the script turns, one per visit to the settings, away from their defaults.
struct Switch {
  const char* tap;
  const char* key;
};
const Switch kSwitches[] = {{"OnSound", "SoundOn"},
                            {"OnMusic", "MusicOn"},
                            {"OnVibrate", "VibrateOn"},
                            {"OnNotification", "EnableNotification"}};

std::string MenuScript() {
  std::string s = "1 wait-view MenuView 20\n";
  for (const Switch& sw : kSwitches)
    s += std::string("+1 tap OnSetting\n+1 wait-view SettingView\n+1 tap ") + sw.tap +
         "\n+1 tap OnBack\n+1 wait-view MenuView\n";
  return s + "+1 tap OnStartGame\n+1 wait-view Battle 10\n+1 wait-view MenuView 300\n";
}

// Lines of the --dump-ui file that show the main menu: the file is written line by
// line as the screens change, so each is there once the game has got that far.
int MenusShown(const std::string& dumpFile, int* lines = nullptr) {
  std::ifstream in(dumpFile);
  int menus = 0, n = 0;
  for (std::string line; std::getline(in, line); ++n) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.value("view", nlohmann::json()) == "MenuView") ++menus;
  }
  if (lines) *lines = n;
  return menus;
}

// Runs the menus script with a grant, and kills the game once the UI dump has
// `afterLines` lines and `delayUs` more have passed; false when it ended first.
bool RunMenusAndKill(const std::string& dir, int afterLines, int delayUs) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const std::string data = dir + "/data", script = dir + "/script.txt", dump = dir + "/ui.jsonl";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(INKSTRIKE_BINARY, INKSTRIKE_BINARY, "--headless", "--autoplay", "--no-daily-gift", "--skip-tutorial", "--seed", "3", "--data-dir", data.c_str(),
          "--input-script", script.c_str(), "--dump-ui", dump.c_str(), "--grant", "coins=500,gems=20,cards=3:4",
          "--unlock-levels", "--log-level", "error", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int lines = 0;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
    MenusShown(dir + "/ui.jsonl", &lines);
    if (lines >= afterLines) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  usleep(static_cast<useconds_t>(delayUs));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}

// What the menus acknowledged (menus shown) is in the store; what they had not reached is not.
void ExpectAcknowledged(const std::string& file, int menus, const std::string& when) {
  auto s = SqliteSettingsStore::Open(file);
  ASSERT_NE(s, nullptr) << when;
  EXPECT_TRUE(s->movedAsideTo().empty()) << when;
  if (menus >= 1) {
    // The start (the grant and every story level opened) ended before the menu showed.
    auto save = nlohmann::json::parse(s->GetString(DataManager::kSaveKey, "{}"), nullptr, false);
    EXPECT_EQ(save.value("gold", 0), 500) << when << " " << save.dump();
    EXPECT_EQ(save.value("diamond", 0), 20) << when;
    EXPECT_EQ(s->GetInt("hero_3", 0), 4) << when;
    EXPECT_EQ(s->GetInt(DataManager::StarKey(14, 1, 10, 2), 0), 1) << when;
    EXPECT_EQ(s->GetInt(DataManager::CompleteKey(14, 1, 10), 0), 1) << when;
  }
  const int defaults[] = {1, 1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const int visit = i + 1;  // switch i is turned after menu `visit`, acknowledged by the next one
    const int stored = s->GetInt(kSwitches[i].key, defaults[i]);
    if (menus > visit) {
      EXPECT_EQ(stored, 1 - defaults[i]) << kSwitches[i].key << " turned and lost " << when;
    } else if (menus < visit) {
      EXPECT_EQ(stored, defaults[i]) << kSwitches[i].key << " turned before its tap " << when;
    }
  }
}
}  // namespace

TEST(GameKill, WhatTheMenusAndTheStartStoredSurvivesAKillAndTheNextStart) {
  // Kill points: during the start (by time), then after each screen change of the
  // menus and into the fight, a little after the change.
  struct Point { int afterLines, delayUs; };
  std::vector<Point> points = {{0, 0}, {0, 20000}, {0, 150000}, {1, 30000}};
  for (int lines = 3; lines <= 22; lines += 2) points.push_back({lines, 2000 * (lines % 5)});
  int killed = 0, inMenus = 0;
  for (const Point& p : points) {
    test::TempDir dir;
    dir.Write("script.txt", MenuScript());
    fs::create_directories(dir / "data");
    killed += RunMenusAndKill(dir.path(), p.afterLines, p.delayUs);
    const int menus = MenusShown(dir / "ui.jsonl");
    inMenus += menus >= 1 && menus <= 4;
    const std::string when = "kill after " + std::to_string(p.afterLines) + " screens + " +
                             std::to_string(p.delayUs) + " us (" + std::to_string(menus) + " menus shown)";
    ExpectAcknowledged(dir / "data/settings.db", menus, when);
    // The next start finds it all and keeps it.
    dir.Write("next.txt", "1 wait-view MenuView 20\n");
    test::RunResult next = test::Inkstrike("--headless --no-daily-gift --skip-tutorial --data-dir '" + (dir / "data") +
                                           "' --input-script '" + (dir / "next.txt") + "'");
    EXPECT_EQ(next.code, 0) << when << "\n" << next.output;
    EXPECT_EQ(next.output.find("aside"), std::string::npos) << when << "\n" << next.output;
    ExpectAcknowledged(dir / "data/settings.db", menus, "after the next start, " + when);
  }
  EXPECT_GT(killed, static_cast<int>(points.size()) / 2) << "most runs must be killed, not end on their own";
  EXPECT_GT(inMenus, 3) << "kills must land while the menus store the switches";
}
