// Runs the real game binary the way a user or a script does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunBinary.h"
#include "TempDir.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "platform/util/DataDirLock.h"

namespace fs = std::filesystem;

using ink::test::Inkstrike;
using ink::test::RunResult;

namespace {
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(Binary, HeadlessRunWritesItsDataFolder) {
  ink::test::TempDir dir;
  const std::string data = dir / "data dir";  // a space must not matter
  RunResult r = Inkstrike("--headless --frames 600 --seed 5 --data-dir '" + data + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(fs::exists(data + "/settings.db")) << r.output;
  EXPECT_TRUE(fs::exists(data + "/inkstrike.log")) << r.output;
}

TEST(Binary, DamagedSettingsFileIsMovedAsideAndTheRunGoesOn) {
  ink::test::TempDir dir;
  dir.Write("settings.db", "this is not a database");
  RunResult r = Inkstrike("--headless --frames 10 --data-dir '" + dir.path() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  bool movedAside = false;
  for (auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("settings.db.corrupt-")) movedAside = true;
  EXPECT_TRUE(movedAside) << r.output;
  EXPECT_NE(r.output.find("moved it aside"), std::string::npos) << r.output;
}

struct BadFlag {
  const char* args;
  const char* named;
};
class BinaryBadFlags : public ::testing::TestWithParam<BadFlag> {};

TEST_P(BinaryBadFlags, ExitWithTwoNamingTheProblem) {
  RunResult r = Inkstrike(GetParam().args);
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find(GetParam().named), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--help"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Flags, BinaryBadFlags,
                         ::testing::Values(BadFlag{"--headless --no-such-flag", "--no-such-flag"},
                                           BadFlag{"--headless --frames many", "--frames"},
                                           BadFlag{"--headless --log-level loud", "--log-level"},
                                           BadFlag{"--headless --fight HERO_1", "--fight"},
                                           BadFlag{"--headless --ads sometimes", "--ads"},
                                           BadFlag{"--headless --frames 99999999999999999999", "--frames"},
                                           BadFlag{"--headless --frames -5", "not a whole number from 0"},
                                           BadFlag{"--headless --frames 10 --seed 18446744073709551616", "--seed"},
                                           BadFlag{"--headless --frames 10 --seed -1", "--seed"},
                                           BadFlag{"--headless --frames 10 --seed 0x10", "--seed"},
                                           BadFlag{"--headless --frames 10 --seed 1.5", "--seed"}));

TEST(Binary, TheLargestSeedAndFrameCountAreAccepted) {
  ink::test::TempDir dir;
  RunResult r = Inkstrike("--headless --frames 2 --seed 18446744073709551615 --data-dir '" + dir.path() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("seed 18446744073709551615"), std::string::npos) << r.output;
}

TEST(Binary, HelpListsTheFlagsAndVersionPrintsIt) {
  RunResult help = Inkstrike("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--content-dir", "--screenshot",
                           "--fight", "--autoplay", "--check-content", "--input-script", "--trace", "--log-level",
                           "--ads", "--no-analytics", "--remote-config",
                           "--version", "--help"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag << " missing from:\n" << help.output;
  RunResult version = Inkstrike("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_NE(version.output.find(std::string("inkstrike ") + INKSTRIKE_VERSION), std::string::npos) << version.output;
}

TEST(Binary, ASecondGameOnTheSameDataDirectoryStopsAtOnceAndTouchesNothing) {
  ink::test::TempDir dir;
  {
    auto store = ink::SqliteSettingsStore::Open(dir / "settings.db");
    ASSERT_NE(store, nullptr);
    store->SetInt("hero_2", 40);
    ASSERT_TRUE(store->Save());
  }
  dir.Write("inkstrike.log", "the first game's log\n");
  const std::string storeBefore = ReadAll(dir / "settings.db");
  ink::DataDirLock first;  // this test plays the game that is already running
  ASSERT_EQ(first.Acquire(dir.path()), ink::DataDirLock::Result::Held);

  RunResult r = Inkstrike("--headless --frames 10 --data-dir '" + dir.path() + "'");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("another Inkstrike uses this data directory"), std::string::npos) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line only:\n" << r.output;
  EXPECT_EQ(ReadAll(dir / "settings.db"), storeBefore);
  EXPECT_EQ(ReadAll(dir / "inkstrike.log"), "the first game's log\n");
  EXPECT_FALSE(fs::exists(dir / "inkstrike.log.1"));
  EXPECT_FALSE(fs::exists(dir / "settings.db-wal"));

  first.Release();
  RunResult again = Inkstrike("--headless --frames 10 --data-dir '" + dir.path() + "'");
  EXPECT_EQ(again.code, 0) << again.output;
}

TEST(Binary, TheLockOfAKilledGameDoesNotBlockTheNext) {
  ink::test::TempDir dir;
  dir.Write("inkstrike.lock", "99999999\n");  // left over, held by nobody
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string data = dir.path();
    execl(INKSTRIKE_BINARY, INKSTRIKE_BINARY, "--headless", "--frames", "100000000", "--data-dir", data.c_str(),
          "--log-level", "error", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait until it holds the lock (it writes its process id there), then kill it.
  const std::string mine = std::to_string(pid) + "\n";
  for (int i = 0; i < 2000 && ReadAll(dir / "inkstrike.lock") != mine; ++i) usleep(5000);
  EXPECT_EQ(ReadAll(dir / "inkstrike.lock"), mine);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself: " << status;

  RunResult r = Inkstrike("--headless --frames 10 --data-dir '" + dir.path() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(Binary, TheLogsOfThePreviousRunsAreKept) {
  ink::test::TempDir dir;
  for (int run = 1; run <= 7; ++run) {
    RunResult r = Inkstrike("--headless --frames 1 --seed " + std::to_string(run) + " --data-dir '" + dir.path() + "'");
    ASSERT_EQ(r.code, 0) << r.output;
  }
  auto seedOf = [&](const std::string& file) {
    std::string text = ReadAll(file);
    size_t at = text.find("(seed ");
    return at == std::string::npos ? std::string("none") : text.substr(at + 6, text.find(',', at) - at - 6);
  };
  EXPECT_EQ(seedOf(dir / "inkstrike.log"), "7");
  EXPECT_EQ(seedOf(dir / "inkstrike.log.1"), "6");
  EXPECT_EQ(seedOf(dir / "inkstrike.log.5"), "2");
  EXPECT_FALSE(fs::exists(dir / "inkstrike.log.6"));
}

