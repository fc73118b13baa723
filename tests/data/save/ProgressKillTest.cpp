// The game is killed without warning while it stores progress: every change
// DataManager acknowledged (its call returned) is there on the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "../../platform/TempDir.h"
#include "../../platform/TestEngine.h"
#include "data/save/DataManager.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "services/AnalyticsManager.h"

using namespace ink;

namespace {

// What the player has after the first n changes: the coin balance and the flat keys.
struct Progress {
  int gold = 0;
  std::map<std::string, int> flat;
  bool operator==(const Progress&) const = default;
};

// Change i of the run, the same in the child that makes it and the parent that checks it.
struct Change {
  int kind;
  int a, b, c;
};
Change ChangeAt(int i) {
  std::mt19937 r(static_cast<uint32_t>(i) * 2654435761u + 17u);
  return {static_cast<int>(r() % 7), static_cast<int>(r() % 11), static_cast<int>(r() % 15),
          static_cast<int>(r() % 3)};
}

void Apply(const Change& c, Progress& p) {
  switch (c.kind) {
    case 0: p.gold += 10 + c.a; break;
    case 1: p.gold -= 3; break;
    case 2: p.flat["hero_" + std::to_string(c.a)] += 1 + c.c; break;
    case 3: p.flat[DataManager::UnlockKey(c.b, c.c % 2, c.a)] = 1; break;
    case 4: p.flat[DataManager::CompleteKey(c.b, c.c % 2, c.a)] = 1; break;
    case 5: p.flat[DataManager::StarKey(c.b, c.c % 2, c.a, c.c)] = 1; break;
    case 6: p.flat[c.a % 2 ? "SoundOn" : "MusicOn"] = c.b % 2; break;
  }
}

void Make(const Change& c, DataManager& dm) {
  switch (c.kind) {
    case 0: dm.AddGold(10 + c.a, "KillTest"); break;
    case 1: dm.SpendGold(3, "KillTest"); break;
    case 2: dm.AddFragment(c.a, 1 + c.c, "KillTest"); break;
    case 3: dm.OnUnlockedLevel(c.b, c.c % 2, c.a); break;
    case 4: dm.SetCompletedLevel(c.b, c.c % 2, c.a); break;
    case 5: dm.SetStarLevel(c.b, c.c % 2, c.a, c.c); break;
    case 6:
      if (c.a % 2) dm.SetSoundOn(c.b % 2 == 1);
      else dm.SetMusicOn(c.b % 2 == 1);
      break;
  }
}

Progress After(int n) {
  Progress p;
  for (int i = 0; i < n; ++i) Apply(ChangeAt(i), p);
  return p;
}

// The stored progress, read for the keys the first n changes touch.
Progress Stored(SettingsStore& s, const Progress& shape) {
  Progress p;
  std::string text = s.GetString(DataManager::kSaveKey);
  if (!text.empty()) p.gold = nlohmann::json::parse(text).value("gold", 0);
  for (auto& [k, v] : shape.flat)
    if (s.HasKey(k)) p.flat[k] = s.GetInt(k);
  return p;
}

class ProgressKill : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(ProgressKill, EveryAcknowledgedChangeSurvives) {
  // Just after a change of cards, story or switches (coin changes were always stored).
  int killAfter = GetParam();
  while (ChangeAt(killAfter - 1).kind < 2) ++killAfter;
  test::TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    std::string quiet;
    log::SetCapture(&quiet);
    Engine e(test::TestConfig());
    if (!InstallSqliteSettings(e, dir.path())) _exit(3);
    AnalyticsManager::instance().Init("");
    DataManager* dm = DataManager::I();
    dm->Init();
    for (int i = 0; i < 1000000; ++i) {
      Make(ChangeAt(i), *dm);
      const int done = i + 1;
      if (write(fds[1], &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(5);
    }
    _exit(0);
  }
  close(fds[1]);
  struct Reaper {
    pid_t pid;
    ~Reaper() {
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  } reaper{pid};
  int acked = 0, n = 0;
  while (acked < killAfter && read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acked = n;
  ASSERT_EQ(acked, killAfter) << "the child stopped early";
  for (int spin = 0; spin < (killAfter % 7 + 1) * 15000; ++spin) asm volatile("" ::: "memory");
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  reaper.pid = 0;
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
  while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acked = n;
  close(fds[0]);

  auto s = SqliteSettingsStore::Open(dir / "settings.db");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->movedAsideTo().empty());
  // The change in flight may or may not have landed; none before it may be missing.
  const Progress ackedState = After(acked), next = After(acked + 1);
  const Progress stored = Stored(*s, next);
  EXPECT_TRUE(stored == ackedState || stored == next)
      << "after " << acked << " acknowledged changes: stored gold " << stored.gold << ", expected "
      << ackedState.gold << " (or " << next.gold << "); stored keys " << stored.flat.size() << ", expected "
      << ackedState.flat.size();
}

INSTANTIATE_TEST_SUITE_P(KillPoints, ProgressKill, ::testing::Values(1, 9, 40, 130));
