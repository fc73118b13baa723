/*
 * Keeps all settings in a map in memory and mirrors each change into an SQLite table, so reads are
 * answered from the map and never touch the database. Open checks, opens and loads the file; if it
 * is damaged, the file is moved away and the same steps run once more on a new one. The first
 * change after a commit begins a transaction, which stays open until Save or the destructor
 * commits it. Once a write fails, later changes go to the map alone until Save replaces the
 * table's contents from it.
 */
#include "platform/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace ink {
namespace {
constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with the terminating NUL

// What is wrong with the file's first bytes, or empty when it may be a database.
std::string CheckHeader(const std::string& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  auto size = fs::file_size(file, ec);
  if (ec || size == 0) return {};  // an empty file is an empty database
  std::ifstream in(file, std::ios::binary);
  char head[16] = {};
  in.read(head, sizeof head);
  // A file of 10 bytes sets gcount to 10 and is rejected before the compare, which covers the NUL
  // as well.
  if (in.gcount() < 16 || std::memcmp(head, kHeader, 16) != 0) return "not an SQLite database (bad header)";
  // 512 bytes is SQLite's smallest page size, so a file of 300 bytes cannot hold even its first
  // page.
  if (size < 512) return "truncated database file";
  return {};
}

// Moves file and its -wal/-shm companions to the corrupt name; returns the new name, empty on failure.
std::string MoveAside(const std::string& file, std::string& why) {
  std::string base = CorruptName(file, static_cast<int64_t>(std::time(nullptr)));
  std::string target = base;
  std::error_code ec;
  // Two damaged files in one second would share a name, and rename replaces an existing file on
  // POSIX. A taken name therefore gets -1, then -2, and so on.
  for (int i = 1; fs::exists(target, ec); ++i) target = base + "-" + std::to_string(i);
  fs::rename(file, target, ec);
  if (ec) {
    why = "cannot move " + file + " aside to " + target + ": " + ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code e2;
    // SQLite finds the log by the database's name, so the companions must follow it. Left behind,
    // the old log would sit beside the new file.
    if (fs::exists(file + suffix, e2)) fs::rename(file + suffix, target + suffix, e2);
  }
  return target;
}
}  // namespace

std::string CorruptName(const std::string& file, int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return file + ".corrupt-" + buf;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& file, std::string* error) {
  auto fail = [&](const std::string& msg) -> std::unique_ptr<SqliteSettingsStore> {
    log::Error("settings: {}", msg);
    if (error) *error = msg;
    return nullptr;
  };
  std::error_code ec;
  if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
    return fail("the settings file " + file + " is not a regular file");

  std::unique_ptr<SqliteSettingsStore> s(new SqliteSettingsStore(file));
  std::string why = CheckHeader(file);
  Opened state = why.empty() ? s->OpenDb(why) : Opened::Damaged;
  if (state == Opened::Ok) state = s->Load(why);
  if (state == Opened::Ok) return s;
  // Close before the file is renamed. With db_ null, the destructor also skips Save when s is
  // dropped on a failure path. Load may have read some rows before it hit a bad page, so the map
  // is emptied too.
  s->CloseDb();
  s->values_.clear();
  if (state == Opened::Unusable || !fs::exists(file, ec))
    return fail("cannot open the settings file " + file + ": " + why);

  // Damaged: keep it for inspection, start fresh.
  std::string moveWhy;
  std::string moved = MoveAside(file, moveWhy);
  if (moved.empty()) return fail("the settings file " + file + " is damaged (" + why + ") and " + moveWhy);
  log::Error("settings: {} is damaged ({}); moved it aside to {} and started a fresh settings store", file, why,
             moved);
  s->movedAside_ = moved;
  std::string why2;
  state = s->OpenDb(why2);
  if (state == Opened::Ok) state = s->Load(why2);
  if (state == Opened::Ok) return s;
  s->CloseDb();
  return fail("cannot create a fresh settings file " + file + ": " + why2);
}

// Masking with 0xff reduces an extended code to its primary one: 267 (SQLITE_CORRUPT_VTAB) becomes
// 11 (SQLITE_CORRUPT). Call it right after the failing call, because it reads the connection's
// last error. A reason already in why is kept.
SqliteSettingsStore::Opened SqliteSettingsStore::Classify(std::string& why) {
  int code = db_ ? (sqlite3_extended_errcode(db_) & 0xff) : SQLITE_CANTOPEN;
  if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : "cannot open";
  return (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) ? Opened::Damaged : Opened::Unusable;
}

SqliteSettingsStore::Opened SqliteSettingsStore::OpenDb(std::string& why) {
  // NOMUTEX turns off the connection's own locking, so one store must not be used from two threads
  // at once.
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return Opened::Unusable;
  }
  sqlite3_busy_timeout(db_, 2000);
  // SQLite falls back to read-only access when the file is write-protected and still reports
  // success, so this has to be asked.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    return Opened::Unusable;
  }
  // Integrity first: a damaged file fails here (or on the first read).
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return Classify(why);
  std::string verdict;
  int steps = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // A sound database yields exactly one row, "ok". Otherwise the rows name problems, and the
    // first one goes into the message.
    if (steps++ == 0) verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return Classify(why);
  if (verdict != "ok" || steps != 1) {
    why = "integrity check failed: " + verdict;
    return Opened::Damaged;
  }
  sqlite3_stmt* mode = nullptr;
  std::string journal;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW)
    journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
  sqlite3_finalize(mode);
  if (journal != "wal") {
    why = "cannot switch to WAL mode: " + std::string(sqlite3_errmsg(db_));
    return Opened::Unusable;
  }
  // FULL syncs the log at each commit. The value column has no declared type, so integers and text
  // keep their own storage type and Load can tell them apart.
  if (!Exec("PRAGMA synchronous=FULL") ||
      !Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
    return Classify(why);
  // The table must exist by now, or preparing these statements would fail.
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &put_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del_, nullptr) != SQLITE_OK)
    return Classify(why);
  return Opened::Ok;
}

SqliteSettingsStore::Opened SqliteSettingsStore::Load(std::string& why) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK) return Classify(why);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
      values_[key] = static_cast<int64_t>(sqlite3_column_int64(st, 1));
    } else {
      // Anything but an integer is read as text: a REAL 1.5 becomes "1.5", and NULL becomes an
      // empty string. The text is fetched before its byte count because the conversion can change
      // the length.
      const unsigned char* t = sqlite3_column_text(st, 1);
      values_[key] =
          std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? Opened::Ok : Classify(why);
}

// Also works on a half-opened store, since finalizing null does nothing. Closing rolls back an
// open transaction, so changes must be saved before this.
void SqliteSettingsStore::CloseDb() {
  sqlite3_finalize(put_);
  sqlite3_finalize(del_);
  put_ = del_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  inTxn_ = false;
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (db_) Save();
  CloseDb();
}

bool SqliteSettingsStore::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite may have rolled back the whole transaction, including earlier writes that succeeded, so
// repeating only the failed statement would not be enough.
void SqliteSettingsStore::Failed(const char* what) {
  log::Error("settings: {} failed in {}: {}", what, file_, db_ ? sqlite3_errmsg(db_) : "no database");
  resync_ = true;
}

bool SqliteSettingsStore::Begin() {
  if (inTxn_) return true;
  // IMMEDIATE takes the write lock now, so a locked file shows up here and not in a later write.
  // The lock is then held until the commit.
  if (!db_ || !Exec("BEGIN IMMEDIATE")) {
    Failed("starting a transaction");
    return false;
  }
  inTxn_ = true;
  return true;
}

bool SqliteSettingsStore::Put(const std::string& key, const Value& v) {
  // A statement that has been stepped must be reset before new values can be bound to it.
  sqlite3_reset(put_);
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int64_t>(&v)) {
    sqlite3_bind_int64(put_, 2, *i);
  } else {
    const auto& s = std::get<std::string>(v);
    sqlite3_bind_text(put_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  return sqlite3_step(put_) == SQLITE_DONE;
}

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int64_t* v = std::get_if<int64_t>(&it->second);
  // A key stored as a string counts as missing here and yields the default; GetString does the
  // same for integers.
  return v ? static_cast<int>(*v) : defaultValue;
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
  Value v = static_cast<int64_t>(value);
  // An unchanged value opens no transaction. The comparison includes the type, so replacing the
  // string "5" with the number 5 is still written.
  if (auto it = values_.find(key); it != values_.end() && it->second == v) return;
  values_[key] = v;
  // The map is already updated at this point, so a change made while writes are failing still
  // reaches the next Save.
  if (resync_ || !Begin()) return;
  if (!Put(key, v)) Failed("writing a setting");
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
  Value v = value;
  if (auto it = values_.find(key); it != values_.end() && it->second == v) return;
  values_[key] = std::move(v);
  if (resync_ || !Begin()) return;
  if (!Put(key, values_[key])) Failed("writing a setting");
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
  if (!values_.erase(key)) return;
  if (resync_ || !Begin()) return;
  sqlite3_reset(del_);
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(del_) != SQLITE_DONE) Failed("deleting a setting");
}

void SqliteSettingsStore::DeleteAll() {
  values_.clear();
  if (resync_ || !Begin()) return;
  if (!Exec("DELETE FROM settings")) Failed("deleting all settings");
}

// Needs an open transaction; without one each statement would commit by itself and a failure could
// leave the table half filled.
bool SqliteSettingsStore::RewriteAll() {
  if (!Exec("DELETE FROM settings")) return false;
  for (auto& [k, v] : values_)
    if (!Put(k, v)) return false;
  return true;
}

bool SqliteSettingsStore::Save() {
  if (!db_) return false;
  if (resync_) {  // an earlier write failed: write the whole state again
    // With a stale inTxn_ no BEGIN would be issued, and the rewrite would run outside a
    // transaction.
    if (inTxn_ && sqlite3_get_autocommit(db_)) inTxn_ = false;  // SQLite rolled it back
    if (!inTxn_) {
      if (!Exec("BEGIN IMMEDIATE")) {
        log::Error("settings: saving {} failed: {}", file_, sqlite3_errmsg(db_));
        return false;
      }
      inTxn_ = true;
    }
    if (!RewriteAll()) {
      log::Error("settings: saving {} failed: {}", file_, sqlite3_errmsg(db_));
      return false;
    }
    resync_ = false;
  }
  if (!inTxn_) return true;
  if (!Exec("COMMIT")) {
    log::Error("settings: saving {} failed: {}", file_, sqlite3_errmsg(db_));
    // If the transaction survived, for example because the file was busy, inTxn_ stays set and the
    // next Save just tries COMMIT again.
    if (sqlite3_get_autocommit(db_)) {  // rolled back: the file lacks these changes
      inTxn_ = false;
      resync_ = true;
    }
    return false;
  }
  inTxn_ = false;
  return true;
}

bool InstallSqliteSettings(Engine& engine, const std::string& dataDir) {
  std::error_code ec;
  // The error is not checked here; without the directory, Open fails and reports it.
  std::filesystem::create_directories(dataDir, ec);
  std::string error;
  auto store = SqliteSettingsStore::Open(dataDir + "/settings.db", &error);
  if (!store) {
    log::Error("settings: {}; settings and progress will NOT be kept this run", error);
    return false;
  }
  engine.Service<SettingsService>().Install(std::move(store));
  return true;
}

}  // namespace ink
