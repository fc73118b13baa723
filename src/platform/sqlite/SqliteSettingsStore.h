#pragma once
// Settings in one SQLite file (WAL mode). Changes go into one open transaction
// that Save() commits, so a crash loses at most the changes since the last
// Save and never leaves half of them. A file that is not a database, or fails
// the integrity check, is moved aside to "<file>.corrupt-YYYYMMDD-HHMMSS"
// (never deleted) and a fresh store is started.
//
// The SQLite backend of the settings service; the engine itself knows only
// SettingsStore.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/settings/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ink {

class SqliteSettingsStore : public SettingsStore {
 public:
  // nullptr (with *error set and logged) when the file cannot be opened or created.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& file, std::string* error = nullptr);
  ~SqliteSettingsStore() override;  // commits what is pending

  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;

  const std::string& file() const { return file_; }
  // Where a damaged file was moved when this store was opened (empty: it was fine).
  const std::string& movedAsideTo() const { return movedAside_; }

 private:
  using Value = std::variant<int64_t, std::string>;
  explicit SqliteSettingsStore(std::string file) : file_(std::move(file)) {}
  // Damaged: the file is not a sound database (moved aside). Unusable: it may be
  // fine but cannot be used now (permissions, locks, I/O): left alone.
  enum class Opened { Ok, Damaged, Unusable };
  Opened OpenDb(std::string& why);
  Opened Classify(std::string& why);
  void CloseDb();
  Opened Load(std::string& why);
  bool Begin();
  bool Put(const std::string& key, const Value& v);
  bool Exec(const char* sql);
  void Failed(const char* what);
  bool RewriteAll();

  std::string file_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  bool inTxn_ = false;
  bool resync_ = false;  // a write failed: the next Save rewrites everything from memory
  std::map<std::string, Value> values_;
};

// Puts the SQLite store for dataDir/settings.db into the engine. When the file
// cannot be opened at all, logs an error and keeps the in-memory store (the
// game runs, but nothing is kept); returns false then.
bool InstallSqliteSettings(Engine& engine, const std::string& dataDir);

// "settings.db" -> "settings.db.corrupt-20260101-120000" (time given as seconds since the epoch, local time).
std::string CorruptName(const std::string& file, int64_t unixSeconds);

}  // namespace ink
