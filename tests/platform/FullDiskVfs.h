#pragma once
// A disk of limited size for SQLite: wraps the default file system and lets
// files grow only while the bytes of all open files stay within a budget.
// Writing inside a file's current size always works, as on a real full disk.
// Installed as the default while it lives; tests set the budget to fill the
// disk and raise it to free space again.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace ink::test {

class FullDiskVfs {
 public:
  FullDiskVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "inkstrike-full-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    io_ = {};
    io_.iVersion = 2;
    io_.xClose = [](sqlite3_file* f) {
      File* w = Wrap(f);
      auto& open = w->owner->open_;
      open.erase(std::remove(open.begin(), open.end(), w), open.end());
      return w->Real()->pMethods->xClose(w->Real());
    };
    io_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); };
    io_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
      File* w = Wrap(f);
      sqlite3_int64 size = w->Size();
      if (o + n > size && w->owner->Used() + (o + n - size) > w->owner->budget) return SQLITE_FULL;
      return w->Real()->pMethods->xWrite(w->Real(), p, n, o);
    };
    io_.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
      File* w = Wrap(f);
      sqlite3_int64 size = w->Size();
      if (s > size && w->owner->Used() + (s - size) > w->owner->budget) return SQLITE_FULL;
      return w->Real()->pMethods->xTruncate(w->Real(), s);
    };
    io_.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
    io_.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
    io_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    io_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    io_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
    io_.xFileControl = [](sqlite3_file* f, int op, void* a) {
      // Chunked growth and size hints would grow files behind the budget's back.
      if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE) return SQLITE_OK;
      return Real(f)->pMethods->xFileControl(Real(f), op, a);
    };
    io_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    io_.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    io_.xShmMap = [](sqlite3_file* f, int r, int sz, int ext, void volatile** p) {
      return Real(f)->pMethods->xShmMap(Real(f), r, sz, ext, p);
    };
    io_.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
    io_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    io_.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDiskVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  // Bytes the open files hold now.
  sqlite3_int64 Used() const {
    sqlite3_int64 sum = 0;
    for (File* f : open_) sum += f->Size();
    return sum;
  }
  sqlite3_int64 budget = std::numeric_limits<sqlite3_int64>::max();

 private:
  struct File {
    sqlite3_file base;
    FullDiskVfs* owner;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    sqlite3_int64 Size() {
      sqlite3_int64 s = 0;
      return Real()->pMethods && Real()->pMethods->xFileSize(Real(), &s) == SQLITE_OK ? s : 0;
    }
  };
  static File* Wrap(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Wrap(f)->Real(); }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
    File* w = Wrap(f);
    std::memset(w, 0, sizeof(File));
    w->owner = self;
    int rc = self->real_->xOpen(self->real_, name, w->Real(), flags, outFlags);
    if (w->Real()->pMethods) {
      w->base.pMethods = &self->io_;
      self->open_.push_back(w);
    }
    return rc;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods io_{};
  std::vector<File*> open_;
};

}  // namespace ink::test
