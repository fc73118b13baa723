#pragma once
// One game per data directory: the first run holds a lock on
// "<dir>/inkstrike.lock" for as long as it lives; a second one learns so at
// once. The lock belongs to the process, so one left by a killed run is free.
#include <string>

namespace ink {

class DataDirLock {
 public:
  enum class Result { Held, Busy, Failed };
  DataDirLock() = default;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock() { Release(); }

  // Held: this run owns dir. Busy: another process does. Failed: no lock file
  // could be made (why says so); the caller decides whether to go on.
  Result Acquire(const std::string& dir, std::string* why = nullptr);
  void Release();
  static std::string LockFile(const std::string& dir) { return dir + "/inkstrike.lock"; }

 private:
  int fd_ = -1;
};

}  // namespace ink
