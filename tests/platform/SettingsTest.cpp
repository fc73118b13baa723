/*
 * Checks the behaviour the in-memory and the SQLite settings stores share, then what only the
 * file-backed one promises: writes held until Save, damaged files moved aside, unusable paths
 * reported, and one whole burst on disk after its writer is killed. The parameterised suites pass
 * in a factory, a damaging function or a kill point, so one test body covers several cases. The
 * last test goes through the engine and the Settings() accessor instead of opening a store
 * directly. Tests that inspect the log attach a local string just before the call and detach it
 * right after.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "TempDir.h"
#include "TestEngine.h"

using namespace ink;
namespace fs = std::filesystem;

namespace {
// Binary mode avoids newline translation, which the byte-for-byte comparison of a moved file
// relies on. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct StoreKind {
  const char* name;
  // Gets the test's temporary folder, which the memory factory ignores. A null result means the
  // store could not be opened and ends the test at its first assertion.
  std::function<std::unique_ptr<SettingsStore>(const std::string& dir)> make;
};
}  // namespace

class SettingsStores : public ::testing::TestWithParam<StoreKind> {};

TEST_P(SettingsStores, RoundTripDefaultsTypesAndDeletes) {
  test::TempDir dir;
  auto s = GetParam().make(dir.path());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetInt("gold", 7), 7);
  EXPECT_EQ(s->GetString("name", "none"), "none");
  EXPECT_FALSE(s->HasKey("gold"));
  s->SetInt("gold", 1500);
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int, so
  // negating it directly would give a wider type.
  s->SetInt("neg", -2147483647 - 1);
  s->SetString("SAVE_GAME_DATA", R"({"gold": 1500, "name": "ünï\u0000code"})");
  s->SetString("empty", "");
  EXPECT_EQ(s->GetInt("gold"), 1500);
  EXPECT_EQ(s->GetInt("neg"), -2147483647 - 1);
  EXPECT_EQ(s->GetString("SAVE_GAME_DATA"), R"({"gold": 1500, "name": "ünï\u0000code"})");
  // An empty string is a stored value, not a missing key: HasKey is true and the default "x" is
  // not used.
  EXPECT_TRUE(s->HasKey("empty"));
  EXPECT_EQ(s->GetString("empty", "x"), "");
  // The other type reads as the default.
  EXPECT_EQ(s->GetInt("SAVE_GAME_DATA", -1), -1);
  EXPECT_EQ(s->GetString("gold", "d"), "d");
  // Writing the other type replaces the value under the same key, so 1500 is gone and GetInt falls
  // back to its default of 3.
  s->SetString("gold", "text now");
  EXPECT_EQ(s->GetInt("gold", 3), 3);
  EXPECT_TRUE(s->Save());
  s->DeleteKey("gold");
  EXPECT_FALSE(s->HasKey("gold"));
  // Deleting an absent key must be harmless, and DeleteAll must leave a store that still takes
  // writes and saves.
  s->DeleteKey("never-there");
  s->DeleteAll();
  EXPECT_FALSE(s->HasKey("neg"));
  s->SetInt("after", 1);
  EXPECT_TRUE(s->Save());
  EXPECT_EQ(s->GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsStores,
    ::testing::Values(StoreKind{"memory", [](const std::string&) -> std::unique_ptr<SettingsStore> {
                                  return std::make_unique<MemorySettingsStore>();
                                }},
                      StoreKind{"sqlite", [](const std::string& dir) -> std::unique_ptr<SettingsStore> {
                                  return SqliteSettingsStore::Open(dir + "/settings.db");
                                }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SqliteSettings, ReopensFromDiskAndHoldsWritesUntilSave) {
  test::TempDir dir;
  const std::string file = dir / "settings.db";
  {
    auto s = SqliteSettingsStore::Open(file);
    ASSERT_NE(s, nullptr);
    s->SetInt("level", 3);
    s->SetString("player.current", "HERO_2");
    s->SetInt("doomed", 1);
    ASSERT_TRUE(s->Save());
    s->DeleteKey("doomed");
    s->SetInt("level", 4);
    // Another reader sees only what was saved: the rest is in the open transaction.
    auto reader = SqliteSettingsStore::Open(file);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("level"), 3);
    EXPECT_TRUE(reader->HasKey("doomed"));
    // Closed before the next Save, so no second connection is open on the file while the writer
    // commits.
    reader.reset();
    ASSERT_TRUE(s->Save());
  }
  // The block has destroyed the writer, so these values can only come from the file.
  auto again = SqliteSettingsStore::Open(file);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetInt("level"), 4);
  EXPECT_EQ(again->GetString("player.current"), "HERO_2");
  EXPECT_FALSE(again->HasKey("doomed"));
  EXPECT_TRUE(again->movedAsideTo().empty());
  // Closing without Save still keeps what was written (normal shutdown flushes).
  again->SetInt("late", 9);
  again.reset();
  EXPECT_EQ(SqliteSettingsStore::Open(file)->GetInt("late"), 9);
}

struct Damage {
  const char* name;
  // Runs while no store has the file open, because the block that filled it has already ended.
  std::function<void(const std::string& file)> apply;
};

class DamagedSettings : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSettings, AreMovedAsideNeverDeleted) {
  test::TempDir dir;
  const std::string file = dir / "settings.db";
  {
    auto s = SqliteSettingsStore::Open(file);
    // The values alone take 400 x 40 = 16000 bytes, which puts real content past offset 4104,
    // where the GarbledPages case starts writing.
    for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(s->Save());
  }
  GetParam().apply(file);
  // Taken after the damage and before Open, since Open is what renames the file.
  const std::string before = ReadAll(file);

  std::string logged;
  log::SetCapture(&logged);
  auto s = SqliteSettingsStore::Open(file);
  // The log holds a pointer to a local string, so it is detached before an ASSERT can return from
  // the test.
  log::SetCapture(nullptr);
  ASSERT_NE(s, nullptr) << logged;
  const std::string moved = s->movedAsideTo();
  ASSERT_FALSE(moved.empty()) << "damage went unnoticed: " << logged;
  EXPECT_TRUE(std::regex_match(fs::path(moved).filename().string(),
                               std::regex(R"(settings\.db\.corrupt-\d{8}-\d{6})")))
      << moved;
  EXPECT_EQ(ReadAll(moved), before);  // the player's file is kept byte for byte
  EXPECT_NE(logged.find(file), std::string::npos) << logged;
  EXPECT_NE(logged.find(moved), std::string::npos) << logged;
  EXPECT_FALSE(s->HasKey("key1"));
  s->SetInt("fresh", 1);
  ASSERT_TRUE(s->Save());
  s.reset();
  // A second open must find the replacement file healthy. If it were moved aside again, settings
  // would be lost at each start.
  auto reopened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("fresh"), 1);
  EXPECT_TRUE(reopened->movedAsideTo().empty());
}

// The three cases replace the content with text, cut the file to 300 bytes, which keeps SQLite's
// 100-byte header but no whole page, and overwrite bytes in the middle.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSettings,
    ::testing::Values(Damage{"NotADatabase", [](const std::string& f) { std::ofstream(f) << "{\"gold\": 5}\n"; }},
                      Damage{"Truncated",
                             [](const std::string& f) { fs::resize_file(f, 300); }},
                      Damage{"GarbledPages",
                             [](const std::string& f) {
                               // Opening for both reading and writing keeps the existing content;
                               // a plain output stream would empty the file first.
                               std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                               // Bytes 4104 to 7103 are overwritten. The file header at the start
                               // stays intact, so checking the header alone would not notice this
                               // damage.
                               io.seekp(4096 + 8);
                               std::string junk(3000, '\x5a');
                               io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                             }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SqliteSettings, AnUnusablePathIsReportedAndLeftAlone) {
  test::TempDir dir;
  // Makes settings.db a folder with a file inside, so Open finds a directory where it needs a
  // database.
  dir.Write("settings.db/keep.txt", "not ours to move");
  std::string error;
  std::string logged;
  log::SetCapture(&logged);
  EXPECT_EQ(SqliteSettingsStore::Open(dir / "settings.db", &error), nullptr);
  log::SetCapture(nullptr);
  EXPECT_NE(error.find(dir / "settings.db"), std::string::npos) << error;
  EXPECT_TRUE(fs::exists(dir / "settings.db/keep.txt"));
  // Finding keep.txt is not enough: no entry with a "corrupt" name may appear either, as this is
  // not a damaged database.
  for (auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

// A child writes bursts of keys, saving after each and reporting the burst
// number; the parent kills it without warning. The file must hold one whole
// burst: the last reported one, or the next if it committed before reporting.
class SettingsKill : public ::testing::TestWithParam<int> {};

TEST_P(SettingsKill, KilledWriterLeavesExactlyOneCompleteBurst) {
  constexpr int kKeys = 300;
  const int killAfter = GetParam();
  test::TempDir dir;
  const std::string file = dir / "settings.db";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // If the child kept a read end of its own, its writes after the parent's death would fill the
    // pipe and block instead of failing.
    close(fds[0]);
    auto s = SqliteSettingsStore::Open(file);
    // _exit skips the exit handlers and buffered output copied from the parent by fork. The codes
    // 3, 4 and 5 tell the failures apart in the status printed below.
    if (!s) _exit(3);
    for (int burst = 1; burst < 1000000; ++burst) {
      for (int k = 0; k < kKeys; ++k) {
        s->SetInt("int." + std::to_string(k), burst);
        s->SetString("text." + std::to_string(k), "burst " + std::to_string(burst));
      }
      s->SetInt("burst", burst);
      if (!s->Save()) _exit(4);
      // Reported only after Save has returned, so a number the parent reads is already committed.
      // Such a small pipe write arrives whole or not at all.
      if (write(fds[1], &burst, sizeof burst) != static_cast<ssize_t>(sizeof burst)) _exit(5);
    }
    _exit(0);
  }
  // With this end still open in the parent, the read loop after the kill would never see end of
  // file and would hang.
  close(fds[1]);
  struct Reaper {  // never leave the writer running, whatever fails below
    pid_t pid;
    ~Reaper() {
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  } reaper{pid};
  // The first loop stops once killAfter has been reported. The one after the kill drains numbers
  // already in the pipe, so last ends as the newest burst reported.
  int last = 0, b = 0;
  while (last < killAfter && read(fds[0], &b, sizeof b) == static_cast<ssize_t>(sizeof b)) last = b;
  ASSERT_EQ(last, killAfter) << "the writer stopped early";
  // Land at different points of the next burst: its writes or its commit.
  for (int spin = 0; spin < killAfter * 20000; ++spin) asm volatile("" ::: "memory");
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // The child has been waited for and its pid may be reused, so the guard is disarmed.
  reaper.pid = 0;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own: " << status;
  while (read(fds[0], &b, sizeof b) == static_cast<ssize_t>(sizeof b)) last = b;
  close(fds[0]);

  auto s = SqliteSettingsStore::Open(file);
  ASSERT_NE(s, nullptr);
  // A killed writer is an ordinary interruption, and opening its file must not treat it as damage.
  EXPECT_TRUE(s->movedAsideTo().empty());
  const int burst = s->GetInt("burst", -1);
  EXPECT_TRUE(burst == last || burst == last + 1) << "stored burst " << burst << ", last reported " << last;
  // Counted rather than asserted per key, so a torn burst gives one failure instead of up to 600.
  int mismatches = 0;
  for (int k = 0; k < kKeys; ++k) {
    mismatches += s->GetInt("int." + std::to_string(k), -1) != burst;
    mismatches += s->GetString("text." + std::to_string(k)) != "burst " + std::to_string(burst);
  }
  EXPECT_EQ(mismatches, 0) << "keys from more than one burst";
}

INSTANTIATE_TEST_SUITE_P(KillPoints, SettingsKill, ::testing::Values(2, 7, 15));

TEST(SettingsService, EngineStartsInMemoryAndTheAppInstallsTheFile) {
  test::TempDir dir;
  {
    Engine e(test::TestConfig());
    Settings().SetInt("x", 1);
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&Settings()), nullptr);
    ASSERT_TRUE(InstallSqliteSettings(e, dir / "data"));
    EXPECT_NE(dynamic_cast<SqliteSettingsStore*>(&Settings()), nullptr);
    // Installing the file store replaces the memory store without carrying its values over.
    EXPECT_FALSE(Settings().HasKey("x"));
    Settings().SetInt("tutorial", 1);
  }  // the engine going away flushes the store
  {
    Engine e(test::TestConfig());
    EXPECT_FALSE(Settings().HasKey("tutorial"));  // nothing leaks between engines
    ASSERT_TRUE(InstallSqliteSettings(e, dir / "data"));
    EXPECT_EQ(Settings().GetInt("tutorial"), 1);
  }
  // A data folder that cannot be created: reported, and the game goes on in memory.
  dir.Write("blocker", "a file where the folder should be");
  Engine e(test::TestConfig());
  std::string logged;
  log::SetCapture(&logged);
  EXPECT_FALSE(InstallSqliteSettings(e, dir / "blocker/data"));
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("NOT be kept"), std::string::npos) << logged;
  Settings().SetInt("y", 2);
  EXPECT_EQ(Settings().GetInt("y"), 2);
}
