#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/ui/NoticeQueue.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "FullDiskVfs.h"
#include "TempDir.h"
#include "TestEngine.h"

using namespace ink;
namespace fs = std::filesystem;

namespace {
// Replaces file with a database made by sql (another program's, or one edited by hand).
void MakeDatabase(const std::string& file, const char* sql) {
  fs::remove(file);
  fs::remove(file + "-wal");
  fs::remove(file + "-shm");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct StoreKind {
  const char* name;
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
  s->SetInt("neg", -2147483647 - 1);
  s->SetString("SAVE_GAME_DATA", R"({"gold": 1500, "name": "ünï\u0000code"})");
  s->SetString("empty", "");
  EXPECT_EQ(s->GetInt("gold"), 1500);
  EXPECT_EQ(s->GetInt("neg"), -2147483647 - 1);
  EXPECT_EQ(s->GetString("SAVE_GAME_DATA"), R"({"gold": 1500, "name": "ünï\u0000code"})");
  EXPECT_TRUE(s->HasKey("empty"));
  EXPECT_EQ(s->GetString("empty", "x"), "");
  // The other type reads as the default.
  EXPECT_EQ(s->GetInt("SAVE_GAME_DATA", -1), -1);
  EXPECT_EQ(s->GetString("gold", "d"), "d");
  s->SetString("gold", "text now");
  EXPECT_EQ(s->GetInt("gold", 3), 3);
  EXPECT_TRUE(s->Save());
  s->DeleteKey("gold");
  EXPECT_FALSE(s->HasKey("gold"));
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
    reader.reset();
    ASSERT_TRUE(s->Save());
  }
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
  std::function<void(const std::string& file)> apply;
};

class DamagedSettings : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSettings, AreMovedAsideNeverDeleted) {
  test::TempDir dir;
  const std::string file = dir / "settings.db";
  {
    auto s = SqliteSettingsStore::Open(file);
    for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(s->Save());
  }
  GetParam().apply(file);
  const std::string before = ReadAll(file);

  std::string logged;
  log::SetCapture(&logged);
  auto s = SqliteSettingsStore::Open(file);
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
  auto reopened = SqliteSettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("fresh"), 1);
  EXPECT_TRUE(reopened->movedAsideTo().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSettings,
    ::testing::Values(Damage{"NotADatabase", [](const std::string& f) { std::ofstream(f) << "{\"gold\": 5}\n"; }},
                      Damage{"Truncated",
                             [](const std::string& f) { fs::resize_file(f, 300); }},
                      Damage{"AnotherProgramsDatabase",
                             [](const std::string& f) {
                               MakeDatabase(f, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                               "INSERT INTO scores VALUES ('ada', 12);");
                             }},
                      Damage{"ForeignSettingsTable",
                             [](const std::string& f) {
                               MakeDatabase(f, "CREATE TABLE settings (id INTEGER, name TEXT, data BLOB);"
                                               "INSERT INTO settings VALUES (1, 'key1', x'00');");
                             }},
                      Damage{"SettingsIsAView",
                             [](const std::string& f) {
                               MakeDatabase(f, "CREATE TABLE t (key TEXT, value); CREATE VIEW settings AS SELECT * FROM t;");
                             }},
                      Damage{"GarbledPages",
                             [](const std::string& f) {
                               std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                               io.seekp(4096 + 8);
                               std::string junk(3000, '\x5a');
                               io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                             }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SqliteSettings, NoWriteLockIsHeldBetweenSaves) {
  test::TempDir dir;
  const std::string file = dir / "settings.db";
  auto a = SqliteSettingsStore::Open(file);
  ASSERT_NE(a, nullptr);
  a->SetInt("coins", 10);
  ASSERT_TRUE(a->Save());
  a->SetInt("cards", 2);  // changed, not yet saved
  EXPECT_EQ(a->unsaved(), 1u);
  // Another connection writes at once, without waiting for a lock.
  auto b = SqliteSettingsStore::Open(file);
  ASSERT_NE(b, nullptr);
  b->SetInt("stars", 3);
  EXPECT_TRUE(b->Save());
  b.reset();
  // The first one's save writes its own change and leaves the other's.
  EXPECT_TRUE(a->Save());
  EXPECT_EQ(a->unsaved(), 0u);
  a.reset();
  auto c = SqliteSettingsStore::Open(file);
  EXPECT_EQ(c->GetInt("coins"), 10);
  EXPECT_EQ(c->GetInt("cards"), 2);
  EXPECT_EQ(c->GetInt("stars"), 3);
}

TEST(SqliteSettings, IntegersBeyondTheGamesRangeReadAsTheNearestAndAreReportedOnce) {
  test::TempDir dir;
  const std::string file = dir / "settings.db";
  MakeDatabase(file, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                     "INSERT INTO settings VALUES ('hero_1', 3000000000), ('debt', -3000000000), ('ok', 7);");
  std::string logged;
  log::SetCapture(&logged);
  auto s = SqliteSettingsStore::Open(file);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->movedAsideTo().empty());
  EXPECT_EQ(s->GetInt("hero_1"), 2147483647);
  EXPECT_EQ(s->GetInt("hero_1"), 2147483647);
  EXPECT_EQ(s->GetInt("debt"), -2147483647 - 1);
  EXPECT_EQ(s->GetInt("ok"), 7);
  log::SetCapture(nullptr);
  size_t first = logged.find("\"hero_1\" holds 3000000000");
  ASSERT_NE(first, std::string::npos) << logged;
  EXPECT_EQ(logged.find("\"hero_1\"", first + 1), std::string::npos) << "reported twice: " << logged;
  EXPECT_NE(logged.find("\"debt\""), std::string::npos) << logged;
}

// A disk that fills up: saves fail but keep their changes; once a little space
// is free again every save works, because the log is reused instead of grown.
TEST(SqliteSettings, FullDiskSavesFailThenRecoverWhenSpaceReturns) {
  test::FullDiskVfs disk;
  test::TempDir dir;
  const std::string file = dir / "settings.db";
  auto record = [](int i) { return "{\"gold\":" + std::to_string(i) + ",\"pad\":\"" + std::string(900, 'p') + "\"}"; };
  std::string logged;
  log::SetCapture(&logged);
  auto s = SqliteSettingsStore::Open(file);
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < 300; ++i) {
    s->SetString("SAVE_GAME_DATA", record(i));
    ASSERT_TRUE(s->Save()) << i;
  }
  disk.budget = disk.Used();  // full
  s->SetString("chest", std::string(400000, 'c'));
  s->SetInt("hero_3", 5);
  EXPECT_FALSE(s->Save());
  EXPECT_FALSE(s->Save());
  EXPECT_GT(s->unsaved(), 0u);
  s->SetString("chest", "small");  // the big change is replaced before space returns

  disk.budget = disk.Used() + 64 * 1024;  // a little space is freed
  for (int i = 0; i < 400; ++i) {
    s->SetString("SAVE_GAME_DATA", record(1000 + i));
    ASSERT_TRUE(s->Save()) << "save " << i << " after space returned; log:\n" << logged.substr(0, 2000);
  }
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("works again"), std::string::npos) << logged;
  s.reset();
  disk.budget = std::numeric_limits<sqlite3_int64>::max();
  auto again = SqliteSettingsStore::Open(file);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetString("SAVE_GAME_DATA"), record(1399));
  EXPECT_EQ(again->GetInt("hero_3"), 5) << "a change made while the disk was full was lost";
  EXPECT_EQ(again->GetString("chest"), "small");
}

TEST(SqliteSettings, AnUnusablePathIsReportedAndLeftAlone) {
  test::TempDir dir;
  dir.Write("settings.db/keep.txt", "not ours to move");
  std::string error;
  std::string logged;
  log::SetCapture(&logged);
  EXPECT_EQ(SqliteSettingsStore::Open(dir / "settings.db", &error), nullptr);
  log::SetCapture(nullptr);
  EXPECT_NE(error.find(dir / "settings.db"), std::string::npos) << error;
  EXPECT_TRUE(fs::exists(dir / "settings.db/keep.txt"));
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
    close(fds[0]);
    auto s = SqliteSettingsStore::Open(file);
    if (!s) _exit(3);
    for (int burst = 1; burst < 1000000; ++burst) {
      for (int k = 0; k < kKeys; ++k) {
        s->SetInt("int." + std::to_string(k), burst);
        s->SetString("text." + std::to_string(k), "burst " + std::to_string(burst));
      }
      s->SetInt("burst", burst);
      if (!s->Save()) _exit(4);
      if (write(fds[1], &burst, sizeof burst) != static_cast<ssize_t>(sizeof burst)) _exit(5);
    }
    _exit(0);
  }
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
  int last = 0, b = 0;
  while (last < killAfter && read(fds[0], &b, sizeof b) == static_cast<ssize_t>(sizeof b)) last = b;
  ASSERT_EQ(last, killAfter) << "the writer stopped early";
  // Land at different points of the next burst: its writes or its commit.
  for (int spin = 0; spin < killAfter * 20000; ++spin) asm volatile("" ::: "memory");
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  reaper.pid = 0;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own: " << status;
  while (read(fds[0], &b, sizeof b) == static_cast<ssize_t>(sizeof b)) last = b;
  close(fds[0]);

  auto s = SqliteSettingsStore::Open(file);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->movedAsideTo().empty());
  const int burst = s->GetInt("burst", -1);
  EXPECT_TRUE(burst == last || burst == last + 1) << "stored burst " << burst << ", last reported " << last;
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

TEST(SettingsService, AFailingSaveIsToldOnceUntilASaveWorksAgain) {
  struct FillingStore : MemorySettingsStore {
    bool full = false;
    bool Save() override { return !full && MemorySettingsStore::Save(); }
  };
  Engine e(test::TestConfig());
  auto owned = std::make_unique<FillingStore>();
  FillingStore& disk = *owned;
  e.Service<SettingsService>().Install(std::move(owned));
  Settings().SetInt("SoundOn", 0);
  EXPECT_TRUE(SaveSettings());
  EXPECT_EQ(Notices(e).pending(), 0u);
  disk.full = true;
  EXPECT_FALSE(SaveSettings());
  EXPECT_FALSE(SaveSettings(e));
  std::string told;
  ASSERT_TRUE(Notices(e).Pop(told));
  EXPECT_NE(told.find("could not be saved"), std::string::npos) << told;
  EXPECT_EQ(Notices(e).pending(), 0u) << "told once, not at every failed save";
  disk.full = false;
  EXPECT_TRUE(SaveSettings());
  disk.full = true;
  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(Notices(e).pending(), 1u) << "a new failure after a recovery is told again";
}
