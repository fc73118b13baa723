// The real game is killed without warning at points spread over its start,
// its fight and its end: what the player had is there on the next start, and
// a damaged store being moved aside is never lost half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/TempDir.h"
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
